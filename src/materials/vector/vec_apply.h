#pragma once
// The one entry through which a value of the vector materials panel reaches the current vector
// layer's material: typed, stepped by a spin button or set from outside (the Layers panel, the
// running vector job).

#include "materials/tones/tones_apply.h"

// Controls of the vector materials panel that take a value.
enum : int {
  VC_CLRNCE = 1784,
  VC_STEP = 1789,
  VC_AP = 1793,
  VC_OVERRIDE = 1803,
  VC_FEED = 1804,
};

// direct 0: the control's text ("%lg"); else value in the unit shown (mm, mm/s, percent,
// displayed A or P). delta 0 enters the value; another is a spin step: for clearance and step
// the µm added to the value, for A/P, V and override only its sign (negative up, as the spin
// buttons report it), the value moving to the next point of the field's grid. A value out of
// range is refused when entered and kept within the range when stepped; the panel then shows
// the field as stored. Needs a used current layer with a vector material.
void ApplyVecValue(int ctrlId, int direct, int delta, double value, const TApplyInput& in = {});
