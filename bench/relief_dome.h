#pragma once
// The dome the relief benchmarks scan: its heights fall from the centre to the corners of a
// square grid, as a carved relief measured by the sensor would.

#include <cstdint>

class TRelief;

// Heights of cells x cells cells: base - rise x sqrt(1 - distance from the centre / 1.42 of
// half the side), never above base.
void FillReliefDome(TRelief& r, int32_t cells, int16_t base, int16_t rise);
