#pragma once
// The timer periods of the axes' fast speeds, kept in the worker's move record for move
// commands.

#include <array>
#include <cstdint>

// X, Y, Z: the period of VxFast, VyFast, VzFast at the axis's motor step; 0 for a speed that is
// not positive. Without a main frame: 4500 at step 1600, 3000 at 800, 600 at 400.
void GetMaxAxisSpeeds(std::array<int32_t, 3>& periods);
