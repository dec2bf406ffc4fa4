/*
 * Finds the surface height at a point of the mesh made by BuildSurfStrips. GetZ turns the position
 * into micrometres from the grid's left and top edges and tests the range; GetGridZ picks the row
 * pair and sends the point to GetCellZ inside the run of full columns or to GetStripZ beside it.
 * Both interpolate with PlaneZ on one triangle. SG_NO_Z is passed back up when there is no
 * surface, and GetZ can report it to the user.
 */
#include <algorithm>
#include <cmath>

#include "common/frame/message_boxes.h"
#include "common/math/rounding.h"
#include "common/texts/append_format.h"
#include "common/texts/string_table.h"
#include "common/units/step_units.h"
#include "document/layers/layer_table.h"
#include "surface/grid/scan_grid.h"

namespace {

constexpr int kMsgNoSurfaceZ = 581;

// The height of the plane through three points at (x, y); 0 for a plane standing on edge.
int32_t PlaneZ(const Tp3& p0, const Tp3& p1, const Tp3& p2, double x, double y) {
  // Going to double before subtracting keeps large coordinates from overflowing.
  const double ux = double{1} * p1.x - p0.x, uy = double{1} * p1.y - p0.y,
               uz = double{1} * p1.z - p0.z;
  const double vx = double{1} * p2.x - p0.x, vy = double{1} * p2.y - p0.y,
               vz = double{1} * p2.z - p0.z;
  // a, b and c are the plane's normal. For (0,0,0), (100,0,10) and (0,100,0) they are -1000, 0 and
  // 10000, which gives height 5 at (50, 0).
  const double a = uy * vz - uz * vy;
  const double b = uz * vx - ux * vz;
  const double c = ux * vy - uy * vx;
  // c is twice the triangle's area seen from above; near zero the division below would be
  // meaningless.
  if (std::fabs(c) <= 1e-4) return 0;
  return RoundToInt(p0.z - ((x - p0.x) * a + (y - p0.y) * b) / c);
}

// A negative lyr means the current layer; null when there is no table or the slot is out of range.
const TLayer* LayerOf(int lyr) {
  if (!gLayers) return nullptr;
  const int slot = lyr < 0 ? gLayers->CurSlot : lyr;
  if (slot < 0 || slot >= MAX_N_LAYERS) return nullptr;
  return &gLayers->GetLyr(slot);
}

}  // namespace

int32_t TScanGrid::GetCellZ(int32_t col, int32_t row, int32_t cx, int32_t cy) const {
  const int32_t tl = LoadZ(*Point(col, row)), tr = LoadZ(*Point(col + 1, row));
  const int32_t bl = LoadZ(*Point(col, row + 1)), br = LoadZ(*Point(col + 1, row + 1));
  // The diagonal runs from top left to bottom right, so both triangles need these two corners.
  if (tl == SG_NO_Z || br == SG_NO_Z) return SG_NO_Z;
  const int32_t step = sg_mkm;
  const int32_t ox = cx % step, oy = cy % step;
  // The triangle uses the real distance between the two rows, which need not equal the grid step.
  const int32_t h = ClampToInt(int64_t{Strips[static_cast<size_t>(row) + 1].Y} -
                               Strips[static_cast<size_t>(row)].Y);
  const Tp3 pTL{0, 0, tl}, pBR{step, h, br};
  // With step 1000, the point (2300, 1100) has offsets 300 and 100, so it lies in the upper right
  // triangle. A point on the diagonal falls to the lower left one when the top right height is
  // missing.
  if ((ox == oy && tr != SG_NO_Z) || oy < ox) {
    if (tr == SG_NO_Z) return SG_NO_Z;
    return PlaneZ(pTL, Tp3{step, 0, tr}, pBR, ox, oy);
  }
  if (bl == SG_NO_Z) return SG_NO_Z;
  return PlaneZ(pTL, Tp3{0, h, bl}, pBR, ox, oy);
}

int32_t TScanGrid::GetStripZ(int32_t start, int32_t count, bool left, int32_t cx, int32_t cy,
                             int flags) const {
  if (count < 3) return SG_NO_Z;
  const Tp3* p = StripPts.data() + start;
  // The X of segment k at height cy.
  auto xAt = [&](int32_t k) {
    const Tp3& s = p[k];
    const Tp3& e = p[k + 1];
    // Both ends lie on the same row, where the formula below would divide by zero.
    if (s.y == e.y) return static_cast<double>(e.x);
    return s.x + (double{1} * cy - s.y) * (double{1} * e.x - s.x) / (double{1} * e.y - s.y);
  };
  int32_t k = 0;
  double x = cx;
  // Stops at the first segment at or beyond cx, which puts the point between segments k - 1 and k;
  // these share the triangle used at the end.
  for (; k < count - 1; ++k) {
    const double sx = xAt(k);
    if (left ? sx >= cx : sx <= cx) break;
  }
  if (k == count - 1) {
    // Beyond the strip's inner end, the height on its last segment is used.
    k = count - 2;
    x = RoundToInt(xAt(k));
  }
  if (k == 0) {
    // The point lies outside the strip's outer end: either there is no height, or the one on the
    // first segment is extended outwards.
    if (flags & SGZ_NO_EXTEND) return SG_NO_Z;
    x = RoundToInt(xAt(0));
    k = 1;
  }
  // k is between 1 and count - 2 here, so all three points exist.
  return PlaneZ(p[k - 1], p[k], p[k + 1], x, cy);
}

int32_t TScanGrid::GetGridZ(int32_t cx, int32_t cy, int flags) const {
  const int64_t step = sg_mkm;
  // The far edge belongs to the last cell: with step 1000 and 5 columns, 4000 becomes 3999 and
  // falls in column 3 instead of 4.
  if (cx == step * (nx - 1)) --cx;
  if (cy == step * (ny - 1)) --cy;
  const int64_t col = cx / step;
  int64_t row = cy / step;
  if (RowPairFirst < 0) return SG_NO_Z;
  // Above or below the meshed rows, the nearest meshed edge gives the height.
  if (row < RowPairFirst) {
    row = RowPairFirst;
    cy = ClampToInt(row * step);
  } else if (row > RowPairLast) {
    row = RowPairLast;
    cy = ClampToInt((row + 1) * step - 1);
  }
  if (col < 0 || col > nx - 2 || row < 0 || row > ny - 2) return SG_NO_Z;
  const TScanStrip& s = Strips[static_cast<size_t>(row)];
  const int32_t r = static_cast<int32_t>(row);
  if (s.FullFirst < 0) return GetStripZ(s.LeftStart, s.LeftCount, true, cx, cy, flags);
  if (col < s.FullFirst) {
    if (s.LeftCount >= 3) return GetStripZ(s.LeftStart, s.LeftCount, true, cx, cy, flags);
    // Without a left strip, the height on the run's left edge is carried outwards.
    return GetCellZ(s.FullFirst, r, 0, cy);
  }
  // The last full column is only the right side of the run's last cell, hence the strict
  // comparison.
  if (col < s.FullLast) return GetCellZ(static_cast<int32_t>(col), r, cx, cy);
  if (s.RightCount >= 3) return GetStripZ(s.RightStart, s.RightCount, false, cx, cy, flags);
  // Without a right strip, the point is moved to just inside the last cell. A run of a single
  // column has no cell, so the left strip's inner end serves instead.
  if (s.FullLast > s.FullFirst)
    return GetCellZ(s.FullLast - 1, r, ClampToInt(s.FullLast * step - 1), cy);
  if (s.LeftCount >= 3)
    return GetStripZ(s.LeftStart, s.LeftCount, true, ClampToInt(s.FullLast * step), cy, flags);
  return SG_NO_Z;
}

int32_t TScanGrid::GetZ(int lyr, int32_t x, int32_t y, int flags) const {
  if (sg_mkm < 1 || !IsOpen() || Strips.empty()) return SG_NO_Z;
  // 64-bit values keep the added offsets from overflowing.
  int64_t px = x, py = y;
  if (flags & SGZ_STEPS) {
    px = RoundToInt(static_cast<double>(x) * GetAxisStepLen(0) / 16.0);
    py = RoundToInt(StepsToMm(y, 1) * 1000);
  }
  // Checked before SGZ_LAYER, which is ignored when both are set. Y is subtracted because vector
  // coordinates run upwards.
  if (flags & SGZ_VEC_ORIGIN) {
    if (const TLayer* l = LayerOf(lyr)) {
      TPointF origin{};
      l->GetVecOrigin(origin);
      px = RoundToInt(l->X / 16.0) - RoundToInt(origin.x) + px;
      py = RoundToInt(l->Y / 16.0) - RoundToInt(origin.y) - py;
    }
  } else if (flags & SGZ_LAYER) {
    if (const TLayer* l = LayerOf(lyr)) {
      px += RoundToInt(l->X / 16.0);
      py += RoundToInt(l->Y / 16.0);
    }
  }
  // The rectangle is kept in sixteenths of a micrometre.
  const int64_t left = Rect[0] / 16, top = Rect[1] / 16, right = Rect[2] / 16,
                bottom = Rect[3] / 16;
  int32_t found = SG_NO_Z;
  bool inRange = true;
  if (!(flags & SGZ_NO_RANGE)) {
    if (IsEngrave) {
      // A contour cell's margin on either side: the edge of a picture still finds the surface.
      const int64_t cell = CellMkm;
      inRange = px >= left - cell && px < right + cell && py >= top && py < bottom;
    } else {
      inRange = px >= left && px <= right && py >= top && py <= bottom;
    }
  }
  if (inRange) {
    // Positions in the margin, or let through by SGZ_NO_RANGE, are pulled to the edge; the 1 taken
    // off in engraving keeps them inside the last cell.
    int64_t cx = std::max<int64_t>(px - left, 0), cy = std::max<int64_t>(py - top, 0);
    if (IsEngrave) {
      cx = std::min(cx, right - left - 1);
      cy = std::min(cy, bottom - top - 1);
    }
    if (cx <= INT32_MAX && cy <= INT32_MAX)
      found = GetGridZ(static_cast<int32_t>(cx), static_cast<int32_t>(cy), flags);
  }
  if (found == SG_NO_Z && (flags & SGZ_MSG)) {
    ErrorWin(FormatF(LoadStr(kMsgNoSurfaceZ).c_str(), px / 1000.0, py / 1000.0, left / 1000.0,
                     right / 1000.0, top / 1000.0, bottom / 1000.0));
  }
  return found;
}
