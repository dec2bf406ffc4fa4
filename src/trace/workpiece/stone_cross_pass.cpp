#include "trace/workpiece/stone_cross_pass.h"

namespace {

constexpr size_t kCrossMinPoints = 3;

Txy CrossShifted(const Txy& p, const TCrossInputs& in) { return {p.x + in.OfsX, p.y + in.OfsY}; }

// One scan of the inputs as they stand; false when the probe asked for a restart, which has
// already replaced them.
bool ScanCrossings(TCrossInputs& in, std::vector<int32_t>& found, const TCrossProbe& probe,
                   TCrossPassEnd& end) {
  found.clear();
  if (in.Stone.size() < kCrossMinPoints || in.Pict.size() < kCrossMinPoints) {
    end = TCrossPassEnd::Empty;
    return true;
  }
  for (size_t i = 1; i < in.Stone.size(); ++i) {
    const Txy prev = in.Stone[i - 1], cur = in.Stone[i];
    Txy a = CrossShifted(in.Pict[0], in);
    for (size_t j = 1; j < in.Pict.size(); ++j) {
      const Txy b = CrossShifted(in.Pict[j], in);
      Txy at;
      const bool crossed = SegIntersect(prev, cur, a, b, at);
      if (crossed) found.push_back(static_cast<int32_t>(i));
      switch (probe(in)) {
        case TCrossStep::Restart: return false;
        case TCrossStep::Stop: end = TCrossPassEnd::Stopped; return true;
        case TCrossStep::Scan: break;
      }
      if (crossed) break;
      a = b;
    }
  }
  end = TCrossPassEnd::Done;
  return true;
}

// Even-odd rule; the contour is closed by its first point whether or not it repeats it.
bool InsideContour(const std::vector<Txy>& contour, Txy p) {
  bool inside = false;
  for (size_t i = 0, j = contour.size() - 1; i < contour.size(); j = i++) {
    const Txy a = contour[i], b = contour[j];
    if ((a.y > p.y) == (b.y > p.y)) continue;
    const double x = a.x + static_cast<double>(p.y - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y);
    if (p.x < x) inside = !inside;
  }
  return inside;
}

}  // namespace

bool CrossesWholeStone(const TCrossInputs& in, const std::vector<int32_t>& found) {
  if (!found.empty() || in.Stone.size() < kCrossMinPoints || in.Pict.size() < kCrossMinPoints) return false;
  // Without a crossing the outline lies wholly on one side of the contour: one point tells.
  return !InsideContour(in.Stone, CrossShifted(in.Pict[0], in));
}

TCrossPassEnd RunCrossPass(TCrossInputs& in, std::vector<int32_t>& found,
                           const TCrossProbe& probe) {
  TCrossPassEnd end = TCrossPassEnd::Done;
  // Each restart scans the new inputs from the first segment.
  while (!ScanCrossings(in, found, probe, end)) continue;
  return end;
}
