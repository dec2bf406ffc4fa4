/*
 * Keeps a grid of surface heights and interpolates between them. Open sizes the grid and marks its
 * points unknown, SetZ fills them and keeps the header's scanned count in step, and GetZ turns a
 * position into micrometres, finds its place on each axis with Locate and weighs up to four
 * surrounding points. Rect is held in 1/16 micrometre but the steps in whole ones, hence the
 * divisions by 16.
 */
#include "surface/scan_grid.h"

#include <algorithm>
#include <cmath>

#include "common/math/rounding.h"
#include "common/units/step_units.h"
#include "document/layers/layer_table.h"

TScanGrid gScanGrid;

namespace {

// Where a coordinate lies between the grid's points of one axis: the index of the point at or
// before it and the fraction towards the next; false outside without clamping.
bool Locate(double v, int32_t first, int32_t step, int32_t count, bool clamp, int32_t& i,
            double& frac) {
  // A step of 0 or less puts every coordinate on the first point, so none counts as outside.
  double g = step > 0 ? (v - first) / step : 0;
  const double last = count - 1;
  if (g < 0 || g > last) {
    if (!clamp) return false;
    g = std::clamp(g, 0.0, last);
  }
  i = static_cast<int32_t>(std::floor(g));
  // The last point is reached from the one before it: of 5 points, g = 4 gives i = 3 and a
  // fraction of 1, so i + 1 stays inside the grid.
  if (i >= count - 1) i = std::max(0, count - 2);
  frac = count > 1 ? g - i : 0;
  return true;
}

}  // namespace

void TScanGrid::Open(int32_t leftMkm, int32_t topMkm, int32_t cols, int32_t rows,
                     int32_t colStepMkm, int32_t rowStepMkm) {
  Cols = std::max(cols, 1);
  Rows = std::max(rows, 1);
  ColStep = colStepMkm;
  RowStep = rowStepMkm;
  Rect = {leftMkm * 16, topMkm * 16, (leftMkm + (Cols - 1) * ColStep) * 16,
          (topMkm + (Rows - 1) * RowStep) * 16};
  Z.assign(static_cast<size_t>(Cols) * Rows, SCAN_Z_UNKNOWN);
  Header = TScanGridHeader{};
  Header.NScanPoints = Cols * Rows;
  IsOpen = true;
}

void TScanGrid::Close() {
  IsOpen = false;
  Header = TScanGridHeader{};
  Rows = Cols = 0;
  Z.clear();
}

void TScanGrid::SetZ(int32_t col, int32_t row, int32_t zMkm) {
  if (col < 0 || row < 0 || col >= Cols || row >= Rows) return;
  int32_t& z = Z[static_cast<size_t>(row) * Cols + col];
  // The count moves only when a point changes between unknown and known; writing over a known
  // height leaves it alone.
  if (z == SCAN_Z_UNKNOWN && zMkm != SCAN_Z_UNKNOWN) ++Header.NPointsScanned;
  if (z != SCAN_Z_UNKNOWN && zMkm == SCAN_Z_UNKNOWN) --Header.NPointsScanned;
  z = zMkm;
}

int32_t TScanGrid::PointZ(int32_t col, int32_t row) const {
  if (col < 0 || row < 0 || col >= Cols || row >= Rows) return SCAN_Z_UNKNOWN;
  return Z[static_cast<size_t>(row) * Cols + col];
}

int32_t TScanGrid::GetZ(int slot, int32_t x, int32_t y, int flags) const {
  int32_t found = SCAN_Z_UNKNOWN;
  if (IsOpen && Cols > 0 && Rows > 0) {
    double px = x, py = y;
    if (flags & SGZ_STEPS) {
      px = px * GetAxisStepLen(0) / 16.0;
      py = py * GetAxisStepLen(1) / 16.0;
    }
    if ((flags & SGZ_LAYER) && gLayers) {
      const int s = slot < 0 ? gLayers->CurSlot : slot;
      // A slot out of range adds no offset, and the position is used as it stands.
      if (s >= 0 && s < MAX_N_LAYERS) {
        const TLayer& l = gLayers->GetLyr(s);
        px += l.X / 16.0;
        py += l.Y / 16.0;
      }
    }
    const bool clamp = (flags & SGZ_CLAMP) != 0;
    int32_t i = 0, j = 0;
    double fx = 0, fy = 0;
    if (Locate(px, Rect.left / 16, ColStep, Cols, clamp, i, fx) &&
        Locate(py, Rect.top / 16, RowStep, Rows, clamp, j, fy)) {
      // Every point that weighs in must be known.
      double sum = 0;
      bool known = true;
      for (int dj = 0; dj < 2 && known; ++dj)
        for (int di = 0; di < 2 && known; ++di) {
          const double w = (di ? fx : 1 - fx) * (dj ? fy : 1 - fy);
          // Skipped before its height is read, so an unknown neighbour does not matter to a
          // position exactly on a point, and a grid of one row or column never needs the missing
          // second one. With fx = 0.25 and fy = 0, heights 100 and 200 give 75 + 50 = 125.
          if (w <= 0) continue;
          const int32_t z = PointZ(i + di, j + dj);
          if (z == SCAN_Z_UNKNOWN) known = false;
          else sum += w * z;
        }
      if (known) found = RoundToInt(sum);
    }
  }
  return found;
}
