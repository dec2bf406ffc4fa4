#include "common/motion/accel_ramp.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

// The ramp is computed in single precision throughout, with this float offset, so that every
// build gives the same periods to the tick.
constexpr float RAMP_SQRT_OFFSET = 2.5284822f;

// Truncation toward zero, held within int so that absurd periods cannot overflow.
int TruncToInt(float v) {
  if (v >= 2147483648.0f) return INT_MAX;
  if (v <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(v);
}

int SqrtLawPeriod(const TAccelRamp& r, int i) {
  float d = std::sqrt(static_cast<float>(i + 1)) - std::sqrt(static_cast<float>(i));
  return TruncToInt(d * r.K);
}

}  // namespace

void InitAccelRamp(TAccelRamp& r, int fullSpeedPeriod, int startPeriod, int steps,
                   int floorPeriod) {
  r.n = std::clamp(steps, 1, MAX_RAMP_STEPS);
  r.A = std::max(fullSpeedPeriod, floorPeriod);
  r.B = std::max(startPeriod, floorPeriod);
  if (r.n <= 4) {
    r.k = 1;
    r.p = r.B;
    r.K = 0;
  } else {
    r.k = std::max(r.n - 4, 1);
    r.K = std::sqrt(static_cast<float>(r.n) - RAMP_SQRT_OFFSET) * (2.0f * static_cast<float>(r.A));
    r.p = SqrtLawPeriod(r, r.k);
  }
  r.IsSingleSpeed = (r.A < r.B && r.n > 2) ? 0 : 1;
}

int GetRampInterval(const TAccelRamp& r, int i) {
  if (r.IsSingleSpeed) {
    if (r.A >= r.B) return r.B;
    if (r.n == 2 && i == 0) return r.B;
    return r.A;
  }
  if (i <= 0) return r.B;
  if (i < r.k) return std::max(SqrtLawPeriod(r, i), r.A);
  // Each of the last steps halves the distance to full speed. Past 32 halvings nothing of an
  // int distance is left, so an index beyond the ramp gives the full-speed period.
  int halvings = std::min(i - r.k, 32);
  int64_t m = int64_t{1} << halvings;
  int64_t period = ((m - 1) * r.A + r.p) / m;
  return static_cast<int>(std::max<int64_t>(period, r.A));
}
