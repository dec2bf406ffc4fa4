/*
 * Gathers the four neighbours of a cell, averages their heights and measures how far the surface
 * bends around that average. CollectNeighbours builds the points and the centre, CollectNormals
 * turns them into up to four triangle normals, and MaxNormalAngle reduces those to one angle. A Z
 * of 0 means no height throughout, so a missing neighbour drops out of both the average and the
 * triangles.
 */
#include "surface/relief_plan/cell_interpolation.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

// The sign of a stored height tells its origin: 120 and -120 both give Z -120, but just the
// positive, interpolated one is counted.
TCellPoint ReadPoint(const TRelief& rel, int32_t col, int32_t row, int32_t& interpolated) {
  TCellPoint p{col, row, 0};
  if (!rel.Inside(col, row)) return p;
  const int16_t h = rel.Height(col, row);
  if (rel.MaskAt(col, row) & RM_OUTSIDE) return p;
  p.Z = -std::abs(int32_t{h});
  if (h > 0) ++interpolated;
  return p;
}

TNormal Cross(const TCellPoint& a, const TCellPoint& b, const TCellPoint& c) {
  const double ux = b.Col - a.Col, uy = b.Row - a.Row, uz = b.Z - a.Z;
  const double vx = c.Col - a.Col, vy = c.Row - a.Row, vz = c.Z - a.Z;
  return {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
}

}  // namespace

TNeighbours CollectNeighbours(const TRelief& rel, int32_t col, int32_t row, int32_t d,
                              bool diagonal) {
  TNeighbours n;
  static constexpr int kAxes[4][2] = {{0, -1}, {1, 0}, {-1, 0}, {0, 1}};
  static constexpr int kDiagonals[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  const auto& offsets = diagonal ? kDiagonals : kAxes;
  std::array<int32_t, 4> z{};
  for (int i = 0; i < 4; ++i) {
    n.Points[i] = ReadPoint(rel, col + offsets[i][0] * d, row + offsets[i][1] * d, n.Interpolated);
    z[i] = n.Points[i].Z;
    if (z[i] != 0) ++n.NonZero;
  }
  n.Centre = {col, row, AverageOfFour(z)};
  return n;
}

// Zeros don't weigh in the mean: -10, -11 and two zeros give -21 / 2 = -10.
int32_t AverageOfFour(const std::array<int32_t, 4>& z) {
  int32_t sum = 0, count = 0;
  for (int32_t v : z)
    if (v != 0) {
      sum += v;
      ++count;
    }
  return count ? sum / count : 0;
}

int CollectNormals(const TNeighbours& n, std::array<TNormal, 4>& out) {
  // Round the cell: orthogonally top, right, bottom, left; diagonally top-left, top-right,
  // bottom-right, bottom-left.
  // Both orders list their points so that the same walk goes round the cell.
  static constexpr int kRound[4] = {0, 1, 3, 2};
  int count = 0;
  for (int i = 0; i < 4; ++i) {
    const TCellPoint& a = n.Points[kRound[i]];
    const TCellPoint& b = n.Points[kRound[(i + 1) % 4]];
    // One missing neighbour costs the two triangles that share it and leaves two; two missing
    // neighbours opposite each other leave none.
    if (a.Z == 0 || b.Z == 0 || n.Centre.Z == 0) continue;
    out[count++] = Cross(a, b, n.Centre);
  }
  return count;
}

std::optional<double> MaxNormalAngle(std::span<const TNormal> normals) {
  if (normals.size() < 2) return std::nullopt;
  double largest = 0;
  for (size_t i = 0; i < normals.size(); ++i)
    for (size_t j = i + 1; j < normals.size(); ++j) {
      const TNormal& a = normals[i];
      const TNormal& b = normals[j];
      const double lengths = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]) *
                             std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
      if (lengths == 0) return std::nullopt;
      const double cosine = (a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) / lengths;
      if (cosine <= -1) return std::nullopt;
      // Rounding can push the cosine of parallel normals just above 1, where acos would give NaN.
      double angle = std::acos(std::min(cosine, 1.0)) * 180 / std::numbers::pi;
      // Folding treats the normals as undirected lines, so 120 degrees counts as 60.
      if (angle > 90) angle = 180 - angle;
      largest = std::max(largest, angle);
    }
  return largest;
}
