#include "common/frame/screen_fit.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

int64_t WideWidth(const TRect& r) { return int64_t{r.right} - r.left; }
int64_t WideHeight(const TRect& r) { return int64_t{r.bottom} - r.top; }
bool IsEmpty(const TRect& r) { return WideWidth(r) <= 0 || WideHeight(r) <= 0; }

// The length two spans have in common; 0 when they do not meet.
int64_t Overlap(int64_t a0, int64_t a1, int64_t b0, int64_t b1) {
  return std::max<int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
}

// The gap between two spans; 0 when they meet.
int64_t Gap(int64_t a0, int64_t a1, int64_t b0, int64_t b1) {
  return std::max<int64_t>({0, b0 - a1, a0 - b1});
}

int64_t OverlapArea(const TRect& r, const TRect& s) {
  return Overlap(r.left, r.right, s.left, s.right) * Overlap(r.top, r.bottom, s.top, s.bottom);
}

// Squared distance between the rectangles, in floating point: the gaps may reach 2^32.
double Distance(const TRect& r, const TRect& s) {
  const double dx = static_cast<double>(Gap(r.left, r.right, s.left, s.right));
  const double dy = static_cast<double>(Gap(r.top, r.bottom, s.top, s.bottom));
  return dx * dx + dy * dy;
}

const TRect* ChooseScreen(const TRect& r, const std::vector<TRect>& screens) {
  const TRect* best = nullptr;
  int64_t bestArea = 0;
  for (const TRect& s : screens) {
    const int64_t area = IsEmpty(s) ? 0 : OverlapArea(r, s);
    if (area > bestArea) {
      best = &s;
      bestArea = area;
    }
  }
  if (best) return best;
  double nearest = std::numeric_limits<double>::infinity();
  for (const TRect& s : screens) {
    if (IsEmpty(s)) continue;
    const double d = Distance(r, s);
    if (d < nearest) {
      best = &s;
      nearest = d;
    }
  }
  return best;
}

// One axis: the start and length of the window on a screen span [s0, s1).
void FitSpan(int64_t& start, int64_t& length, int64_t s0, int64_t s1, bool showsInPart) {
  if (length > s1 - s0) {
    length = s1 - s0;
    start = s0;
  } else if (!showsInPart) {
    start = std::clamp(start, s0, s1 - length);
  }
}

}  // namespace

TRect FitRectOntoScreens(const TRect& r, const std::vector<TRect>& screens) {
  if (IsEmpty(r)) return r;
  const TRect* screen = ChooseScreen(r, screens);
  if (!screen) return r;
  const TRect& s = *screen;
  const bool showsInPart = OverlapArea(r, s) > 0;
  int64_t left = r.left, width = WideWidth(r), top = r.top, height = WideHeight(r);
  FitSpan(left, width, s.left, s.right, showsInPart);
  FitSpan(top, height, s.top, s.bottom, showsInPart);
  return TRect{static_cast<int32_t>(left), static_cast<int32_t>(top),
               static_cast<int32_t>(left + width), static_cast<int32_t>(top + height)};
}
