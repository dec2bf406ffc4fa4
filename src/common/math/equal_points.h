#pragma once
// Equality of integer points given as coordinate arrays (x, y[, z]).

#include <cstdint>
#include <span>

bool EqualXYZ(std::span<const int32_t, 3> a, std::span<const int32_t, 3> b);
bool EqualXY(std::span<const int32_t, 2> a, std::span<const int32_t, 2> b);
