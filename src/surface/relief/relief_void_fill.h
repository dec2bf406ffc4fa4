#pragma once
// Voids of the relief filled from the measured heights around them: a ray in each of a number of
// directions finds the nearest measured cell, and their heights are averaged with weights that
// fall off with the distance.

#include <cstdint>

#include "surface/relief/relief.h"

// Fills every void of rows 0..lastRow (masked cells too) whose rays all meet a measured height
// within those rows, with the number of directions the options give; the values are stored as
// interpolated (positive). Returns the cells filled.
int32_t FillVoidsRadial(TRelief& rel, int32_t lastRow);
