#pragma once
// The materials a table is given when the operator rebuilds the default list, or when the
// program finds no material file: tuned starting points for the machine kind in use (impact,
// CO2 laser or diode laser) and its magnet power class.

#include <vector>

#include "raster/material/material.h"

class TOptions;

// The default materials of table 0 (raster) or 1 (vector) for the machine of the options.
std::vector<TMaterial> MakeDefaultMaterials(int table, const TOptions& o);

// The bounds of the impact curve for the material's method and the power class, its clearance
// and its level-0 value (1500 on impact machines, 0 on laser machines); the table is rescaled
// between the bounds.
void SetDefaultBounds(TMaterial& m, int pwr);
