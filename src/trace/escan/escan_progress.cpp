#include "trace/escan/escan_progress.h"

#include <algorithm>
#include <cmath>

#include "trace/escan/escan_closing.h"

namespace {

// A scanned region this wide (1/16 micrometre) in X or Y is large enough to look for the
// contour's closing: 10 mm.
constexpr int64_t kClosingRegion = 159999;

bool IsOff(const TEScanPt& p) { return (p.flags & ESP_OFF) != 0; }

// The largest circle found no edge: the nearest earlier record that is not both an unfinished
// circle and off is switched off (unless one switched off this way comes first), and its segment
// leaves the length.
void DropBeforeLargest(TEScan& e, int n) {
  for (int k = n - 2; k >= 1; --k) {
    TEScanPt& p = e.Points[static_cast<size_t>(k)];
    if (p.flags & ESP_RC2) return;
    if ((p.flags & (ESP_CHR | ESP_OFF)) != (ESP_CHR | ESP_OFF)) {
      p.flags |= ESP_OFF | ESP_RC2;
      e.Lcont -= e.LastSeg;
      e.LastSeg = 0;
      return;
    }
  }
}

void AddSegment(TEScan& e, int n, int64_t elapsedMs) {
  const TEScanPt& last = e.Points[static_cast<size_t>(n - 1)];
  for (int k = n - 2; k >= 0; --k) {
    const TEScanPt& p = e.Points[static_cast<size_t>(k)];
    if (IsOff(p)) continue;
    const double scale = e.StepMax / 16000.0;
    const double dx = (last.pt.x - p.pt.x) * scale, dy = (last.pt.y - p.pt.y) * scale;
    e.LastSeg = std::sqrt(dx * dx + dy * dy);
    e.Lcont += e.LastSeg;
    e.Vcont = elapsedMs > 0 ? e.Lcont * 1000 / static_cast<double>(elapsedMs) : 0;
    return;
  }
}

void AddCircle(TEScan& e, const TEScanPt& p) {
  const TRect c{p.ptc.x - p.rc, p.ptc.y - p.rc, p.ptc.x + p.rc, p.ptc.y + p.rc};
  if (e.NArCirc == 1) {
    e.Rect = c;
    return;
  }
  e.Rect.left = std::min(e.Rect.left, c.left);
  e.Rect.top = std::min(e.Rect.top, c.top);
  e.Rect.right = std::max(e.Rect.right, c.right);
  e.Rect.bottom = std::max(e.Rect.bottom, c.bottom);
}

bool IsRegionWide(const TEScan& e) {
  return static_cast<int64_t>(e.Rect.right - e.Rect.left) * e.ScanStepX > kClosingRegion ||
         static_cast<int64_t>(e.Rect.bottom - e.Rect.top) * e.ScanStepY > kClosingRegion;
}

}  // namespace

bool TakeEScanRecords(TEScan& e, int n, int64_t elapsedMs) {
  n = std::min(n, static_cast<int>(e.Points.size()));
  if (n <= e.NArCirc) return false;
  while (e.NArCirc < n) {
    const int k = ++e.NArCirc;
    const TEScanPt& last = e.Points[static_cast<size_t>(k - 1)];
    if (last.rc >= e.RcMax && !IsOff(last)) DropBeforeLargest(e, k);
    if (k > 1 && !IsOff(last)) AddSegment(e, k, elapsedMs);
    AddCircle(e, last);
    if (IsRegionWide(e) && IsContourClosed(e.Points.data(), k, e.Rc)) e.IsContClosed = 1;
  }
  return true;
}
