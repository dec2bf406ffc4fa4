#pragma once
// The passes menu of the Materials panel: how many times each row is engraved, and whether
// rows go one way only.

#include "materials/tones/tones_menu.h"

struct TMaterial;

enum : int {
  TONES_PASS_ONE = 487,     // "Single pass (speed)"
  TONES_PASS_TWO = 489,     // "Two passes (quality)"
  TONES_PASS_THREE = 484,   // "Three passes (deep)"
  TONES_PASS_FOUR = 485,    // "Four passes (extra deep)"
  TONES_PASS_UNIDIR = 483,  // "Unidirectional"
};

// The four pass counts, a separator and "Unidirectional", the material's own checked.
TTonesMenu PassesMenu(const TMaterial& m);
// Another item than the material's sets NPasses and IsUnidir on the panel's layer, marks the
// difference and the edit, and shows the passes button again. False when nothing changed.
bool OnPassesChoice(int id);
