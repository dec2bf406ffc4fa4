#pragma once
// Paths written out as points and types, for the clipping's tests.

#include <cstdint>
#include <utility>
#include <vector>

#include "document/vectors/vector_path.h"

inline TVecPath MakePath(std::vector<TPointF> points, std::vector<uint8_t> types) {
  TVecPath p;
  p.points = std::move(points);
  p.types = std::move(types);
  return p;
}
