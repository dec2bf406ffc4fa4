/*
 * Doubles the resolution of a relief, with the old cells at even positions and new ones between
 * them. WriteRefinedRelief creates the file and spreads the old heights and mask bits over it;
 * FillRefinedGrid works on a refined relief and settles new cells from a base, an old cell above
 * or to the left. An outside base makes the new cell outside, a detail base gives it an averaged
 * height, and with another base it is left untouched.
 */
#include "surface/relief_plan/refine_grid.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/config/relief_step_table.h"
#include "surface/relief/relief.h"
#include "surface/relief/relief_file.h"
#include "common/files/regular_file.h"

namespace {

// The bits of a scan in progress: window, export fill, window finished.
constexpr uint8_t kRefineKeep = 0xB9;

int32_t CellZ(const TRelief& rel, int32_t col, int32_t row) {
  if (!rel.Inside(col, row) || (rel.MaskAt(col, row) & RM_OUTSIDE)) return 0;
  return -std::abs(int32_t{rel.Height(col, row)});
}

// The new cell may lie beyond the grid and is then skipped, but the base is not tested and must
// lie inside.
void Decide(TRelief& rel, int32_t col, int32_t row, int32_t baseCol, int32_t baseRow,
            const int32_t (&cells)[4][2]) {
  if (!rel.Inside(col, row)) return;
  const uint8_t base = rel.MaskAt(baseCol, baseRow);
  if (base & RM_OUTSIDE) {
    rel.Height(col, row) = 0;
    rel.MaskAt(col, row) |= RM_OUTSIDE;
  } else if (base & RM_DETAIL) {
    int32_t sum = 0, count = 0;
    for (const auto& cell : cells)
      if (const int32_t z = CellZ(rel, cell[0], cell[1])) {
        sum += z;
        ++count;
      }
    // The average is stored positive, which marks it as interpolated: -100, -103 and two missing
    // cells give -203 / 2 = -101, stored as 101.
    rel.Height(col, row) = static_cast<int16_t>(count ? std::abs(sum / count) : 0);
    rel.MaskAt(col, row) |= RM_DETAIL;
  }
}

}  // namespace

bool IsHalfStepAllowed(double step) {
  const auto& steps = gReliefStepTable.Steps;
  const double half = step / 2;
  if (steps.empty() || steps.front() > half) return false;
  for (double s : steps)
    if (std::fabs(s - half) < 1e-4) return true;
  return false;
}

// New cells go between old ones, so 100 columns become 199; the 64-bit product can't overflow.
bool CanRefineCounts(int32_t columns, int32_t rows) {
  return columns >= 1 && rows >= 1 && int64_t{columns} * 2 - 1 <= RELIEF_MAX_COLUMNS &&
         int64_t{rows} * 2 - 1 <= RELIEF_MAX_ROWS;
}

bool WriteRefinedRelief(TRelief& rel, const std::string& path, double halfStep) {
  if (!rel.IsOpen() || !CanRefineCounts(rel.Columns, rel.Rows)) return false;
  TReliefHeader h{};
  rel.FillHeader(h, false, -1);
  h.Columns = rel.Columns * 2 - 1;
  h.Rows = rel.Rows * 2 - 1;
  h.StepS = halfStep;
  h.IsRefined = 1;
  const int fd = CreateRegularFile(path, true);
  if (fd < 0) return false;
  TReliefMapping m;
  const bool ok = WriteBlankRelief(fd, h) && MapSurfFile(fd, &h, m);
  if (ok) {
    const int32_t stride = ReliefStride(h.Columns);
    for (int32_t j = 0; j < rel.Rows; ++j) {
      const int16_t* from = rel.Heights + int64_t{j} * rel.Columns;
      int16_t* to = m.Heights + int64_t{2 * j} * h.Columns;
      for (int32_t i = 0; i < rel.Columns; ++i) to[2 * i] = from[i];
      const uint8_t* maskFrom = rel.MaskRow(j);
      // Mask rows are stored bottom up and spaced by the stride, unlike the heights: with 5 new
      // rows, old row 0 goes to stored row 4 and old row 2 to stored row 0.
      uint8_t* maskTo = m.Mask + int64_t{h.Rows - 1 - 2 * j} * stride;
      for (int32_t i = 0; i < rel.Columns; ++i)
        maskTo[2 * i] = static_cast<uint8_t>(maskFrom[i] & kRefineKeep);
    }
    munmap(m.Map, m.Length);
  }
  // A write error can surface as late as close, so a failed close also removes the file.
  const bool closed = close(fd) == 0;
  if (ok && closed) return true;
  std::remove(path.c_str());
  return false;
}

void FillRefinedCell(TRelief& rel, int32_t col, int32_t row, int32_t baseCol, int32_t baseRow,
                     const int32_t (&others)[3][2]) {
  const int32_t cells[4][2] = {{baseCol, baseRow},
                               {others[0][0], others[0][1]},
                               {others[1][0], others[1][1]},
                               {others[2][0], others[2][1]}};
  Decide(rel, col, row, baseCol, baseRow, cells);
}

void FillRefinedGrid(TRelief& rel) {
  for (int32_t r = 0; r < rel.Rows; r += 2) {
    for (int32_t c = 1; c + 1 < rel.Columns; c += 2) {
      const int32_t corners[4][2] = {{c - 1, r}, {c + 1, r}, {c - 1, r + 2}, {c + 1, r + 2}};
      // The centre of the square comes first because the two edge cells below average it. They
      // also use the centres of the square above and the square to the left, which the ascending
      // loops have already passed; neighbours beyond the grid drop out of the average.
      Decide(rel, c, r + 1, c - 1, r, corners);
      FillRefinedCell(rel, c, r, c - 1, r, {{c + 1, r}, {c, r - 1}, {c, r + 1}});
      FillRefinedCell(rel, c - 1, r + 1, c - 1, r, {{c - 1, r + 2}, {c - 2, r + 1}, {c, r + 1}});
    }
    // The last column's cell below its base is decided as every other cell below a base, so
    // that no cell under an outside or detail-masked base is left to be scanned.
    const int32_t last = rel.Columns - 1;
    FillRefinedCell(rel, last, r + 1, last, r, {{last, r + 2}, {last - 1, r + 1}, {last + 1, r + 1}});
  }
}
