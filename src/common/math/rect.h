#pragma once
// An integer rectangle given by its four edges.

#include <cstdint>

struct TRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool operator==(const TRect&) const = default;
};
