#pragma once
// The tone groups that tone engraving selects: four levels a group, groups 0..31 in SelTones0
// and 32..63 in SelTones1 of the layer's material.

#include <cstdint>

// Whether the group of the level is set in the two words; levels outside 0..255 are never set.
bool IsToneGroupSet(int level, uint32_t selTones0, uint32_t selTones1);

// Sets (value) or clears the group of the level in the current layer's material under the
// work lock when it is not already so; then marks the material edited and, when the layer has
// a picture, redraws the 2D view, which shows the selected tones. True when the group changed
// (the graph repaints).
bool PaintToneGroup(int level, bool value);
