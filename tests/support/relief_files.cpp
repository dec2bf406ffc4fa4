/*
 * Builds relief files in memory as a header, 16-bit heights and a byte mask, one after the other.
 * WriteReliefDome makes a header for the dome's grid, has ReliefFileBytes lay out the parts and
 * writes the result. Heights run from the top row and mask rows from the bottom, so the same cell
 * has a different row index in each.
 */
#include "support/relief_files.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "support/file_contents.h"

TReliefHeader SoundReliefHeader(int32_t columns, int32_t rows) {
  TReliefHeader h{};
  // Four bytes: the three digits and the closing zero.
  std::memcpy(h.Version, "122", 4);
  h.HeaderSize = RELIEF_HEADER_SIZE;
  h.Columns = columns;
  h.Rows = rows;
  h.StepS = 0.2;
  h.StepS0 = 6.4;
  h.StepX = h.StepY = h.StepZ = 400;
  h.SecPerPoint = 0.5;
  h.VxSurf = 3000;
  h.VyFast = 3000;
  h.VzSurf = 400;
  h.NTouches = 3;
  h.WorkTimeMs = 1000;
  h.PhiInterpGrad = 12.0;
  h.ZSafeUpLackMm = 0.8;
  h.DetailAngle = 25.0;
  h.DetailRange = 2;
  return h;
}

std::vector<uint8_t> ReliefFileBytes(const TReliefHeader& h, const std::vector<int16_t>& heights,
                                     const std::vector<uint8_t>& mask) {
  const size_t cells = static_cast<size_t>(h.Columns) * h.Rows;
  const size_t maskBytes = static_cast<size_t>(ReliefStride(h.Columns)) * h.Rows;
  std::vector<uint8_t> out(RELIEF_HEADER_SIZE + cells * 2 + maskBytes, 0);
  std::memcpy(out.data(), &h, sizeof h);
  // A vector of the wrong size is left out as an empty one is, and its part of the file stays
  // zero.
  if (heights.size() == cells) std::memcpy(out.data() + RELIEF_HEADER_SIZE, heights.data(), cells * 2);
  if (mask.size() == maskBytes)
    std::memcpy(out.data() + RELIEF_HEADER_SIZE + cells * 2, mask.data(), maskBytes);
  return out;
}

// The grid needs at least two columns and two rows, or the voids set at the end fall outside it.
TReliefDome MakeReliefDome(int32_t columns, int32_t rows, int32_t rise) {
  TReliefDome d;
  d.Columns = columns;
  d.Rows = rows;
  d.Heights.resize(static_cast<size_t>(columns) * rows);
  d.Mask.assign(static_cast<size_t>(ReliefStride(columns)) * rows, 0);
  const double cx = (columns - 1) / 2.0, cy = (rows - 1) / 2.0;
  const double radius = std::hypot(cx, cy);
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) {
      // t is 1 at the centre and 0 at the corners. With a rise of 100, t = 0.25 gives -1 - 100 x
      // (1 - 0.5) = -51. The max below keeps a rounding error at the corners from reaching the
      // square root as a negative number.
      const double t = 1 - std::hypot(c - cx, r - cy) / radius;
      d.Heights[static_cast<size_t>(r) * columns + c] =
          static_cast<int16_t>(-1 - std::lround(rise * (1 - std::sqrt(std::max(0.0, t)))));
    }
  const int32_t stride = ReliefStride(columns);
  for (int32_t r = 0; r < 3 && r < rows; ++r)
    for (int32_t c = 0; c < 3 && c < columns; ++c)
      d.Mask[static_cast<size_t>(rows - 1 - r) * stride + c] = 1;
  const int32_t voids[3][2] = {{1, rows - 2}, {columns / 2, rows / 2}, {columns - 2, 1}};
  // With a rise of zero or more the dome's own heights are -1 or lower, so a height of 0 occurs
  // only at these cells.
  for (const auto& v : voids) d.Heights[static_cast<size_t>(v[1]) * columns + v[0]] = 0;
  return d;
}

bool WriteReliefDome(const std::string& path, const TReliefDome& dome) {
  return WriteBytes(path,
                    ReliefFileBytes(SoundReliefHeader(dome.Columns, dome.Rows), dome.Heights, dome.Mask));
}
