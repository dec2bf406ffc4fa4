#pragma once
// Whether a void cell may take the average of its four neighbours: the neighbours and the
// average make four triangles round the cell, and the surface counts as flat enough when their
// normals lie close together.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "surface/relief/relief.h"

struct TCellPoint {
  int32_t Col = 0, Row = 0, Z = 0;
};

struct TNeighbours {
  // Orthogonal: top, right, left, bottom. Diagonal: top-left, top-right, bottom-left,
  // bottom-right. Z is -abs(height), 0 outside the grid, masked or void.
  std::array<TCellPoint, 4> Points;
  // The cell itself with the average of the non-zero neighbours.
  TCellPoint Centre;
  int32_t NonZero = 0;
  // Neighbours holding an interpolated (positive) value.
  int32_t Interpolated = 0;
};

// The neighbours at distance d along the axes, or along the diagonals.
TNeighbours CollectNeighbours(const TRelief& rel, int32_t col, int32_t row, int32_t d,
                              bool diagonal);
// The mean of the non-zero values (toward zero), 0 when all are 0.
int32_t AverageOfFour(const std::array<int32_t, 4>& z);

using TNormal = std::array<double, 3>;
// The normals of the triangles (first, second, centre) going round the cell; a triangle with a
// corner or an average of 0 gives none.
int CollectNormals(const TNeighbours& n, std::array<TNormal, 4>& out);
// The largest angle in degrees between any two normals, folded to at most 90; none with fewer
// than two normals, a normal of zero length or two opposite normals.
std::optional<double> MaxNormalAngle(std::span<const TNormal> normals);
