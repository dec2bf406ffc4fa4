// Where the picture lies beside each segment of a walked picture contour, and how far the
// safety outline stands off the picture's cells.

#include <cstdint>
#include <vector>

#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "trace/raster/bmp_trace.h"

namespace {

// How far the probes look for the picture on either side of a contour point.
constexpr int kProbeReach = 8;

bool IsSetCell(uint8_t v) { return v >= CM_LOADED; }

// Decides between the cells a (before p) and b (after p) at the same distance: a cell of the
// walked contour counts only when the other side is background, so that two walked cells make
// the probe look further out.
bool ProbePair(uint8_t a, uint8_t b, int before, int after, int& code) {
  if (IsSetCell(a) && (a != CM_WALKED || !IsSetCell(b))) {
    code = before;
    return true;
  }
  if (IsSetCell(b) && (b != CM_WALKED || !IsSetCell(a))) {
    code = after;
    return true;
  }
  return false;
}

}  // namespace

void TBmpTrace::GetMarginRect(TRect& rect) const {
  rect = {};
  if (IsLaserEngrave() || CellSize <= 0) return;
  const int32_t c = CellSize;
  rect.left = -1 - XOptions.StoneSafeLeft / c - RampCells;
  rect.top = -1 - XOptions.StoneSafeTop / c;
  rect.right = XOptions.StoneSafeRight / c + 1 + RampCells;
  rect.bottom = XOptions.StoneSafeBottom / c + 1;
}

void TBmpTrace::ProbeSideX(Txy p, int& code) const {
  if (!IsInMap(p.x, p.y)) return;
  const uint8_t* row = MapRow(p.y);
  for (int k = 1; k <= kProbeReach; ++k) {
    const uint8_t a = p.x - k >= 0 ? row[p.x - k] : uint8_t{CM_EMPTY};
    const uint8_t b = p.x + k < Width ? row[p.x + k] : uint8_t{CM_EMPTY};
    if (ProbePair(a, b, SIDE_LEFT, SIDE_RIGHT, code)) return;
  }
}

void TBmpTrace::ProbeSideY(Txy p, int& code) const {
  if (!IsInMap(p.x, p.y)) return;
  for (int k = 1; k <= kProbeReach; ++k) {
    const uint8_t a = p.y - k >= 0 ? MapRow(p.y - k)[p.x] : uint8_t{CM_EMPTY};
    const uint8_t b = p.y + k < Rows ? MapRow(p.y + k)[p.x] : uint8_t{CM_EMPTY};
    if (ProbePair(a, b, SIDE_UP, SIDE_DOWN, code)) return;
  }
}

std::vector<int32_t> TBmpTrace::GetSideCodes() const {
  const size_t n = Contour.size();
  if (n < 2) return {};
  std::vector<int32_t> sides(n, SIDE_NONE);
  for (size_t i = 1; i < n; ++i) {
    const Txy& p = Contour[i - 1];
    const Txy& q = Contour[i];
    int code = SIDE_NONE;
    if (p.y == q.y) {
      if (p.x != q.x) {
        ProbeSideY({p.x + (q.x - p.x) / 2, q.y}, code);
        if (code == SIDE_NONE) ProbeSideY(p, code);
        if (code == SIDE_NONE) ProbeSideY(q, code);
      }
    } else {
      ProbeSideX({q.x, p.y + (q.y - p.y) / 2}, code);
      if (code == SIDE_NONE) ProbeSideX(p, code);
      if (code == SIDE_NONE) ProbeSideX(q, code);
    }
    sides[i - 1] = code;
  }
  sides[n - 1] = sides[0];
  return sides;
}
