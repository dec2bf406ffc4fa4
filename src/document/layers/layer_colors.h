#pragma once
// Display colours of vector layers, vector materials chosen by colour, and layers finding
// their materials in the tables again.

#include <cstdint>

// Sets every vector layer's colour into the screen palette again.
void UpdateVecLyrColors();
// The sum of the absolute red, green and blue differences of two 0x00RRGGBB colours.
int ColourDistance(uint32_t a, uint32_t b);
// With the option IsDxfLyrColor on, gives each used vector layer, in display order, the first
// vector material whose colour lies within 16 of the layer's; the number assigned.
int AssignVecLyrMaterials();
// Each used layer with a material index other than -1 finds its material again by name in the
// table of its kind: the index of the found one, else -2. The active table is kept.
void RelinkLyrMaterials();
