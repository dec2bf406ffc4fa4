#pragma once
// A point of the 2D view: client or view pixels, picture pixels or work units, as the caller says.

#include <cstdint>

struct TViewPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const TViewPoint&) const = default;
};
