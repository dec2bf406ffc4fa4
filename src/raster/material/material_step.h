#pragma once
// A material's raster step must be a whole number of the machine's Y motor steps: every row
// the needle or the beam engraves lies on a step of the Y motor. A combined material instead
// takes its step and magnification from the raster-step list of the main frame.

#include "raster/material/material.h"

class TOptions;

// The machine's Y step unit in 1/16000 mm: StepY after its divider code, widened by the Y
// entry of gToolShiftDiff.
int GetYStepUnit();
// The same of the X motor, with the X entry of gToolShiftDiff.
int GetXStepUnit();

// The step below 160 gives 160 and above 12800 gives 12800, neither rounded; otherwise the
// nearer multiple of the unit (a tie goes down), at least one unit.
int RoundCpStep(int step, int unit);

// Fits the material's step to the unit: a vector material is left alone; a combined one takes
// the step and magnification of the main frame's raster step of its step text, or 2400 and 2
// when the list has none; any other gets RoundCpStep. When the step changed, the speeds are
// normalised and the result is true.
bool FixMaterialStep(TMaterial& m, int unit, const TOptions& o);

// The combined method with a raster element: the step, the magnification, its grey limit (80
// for 2, else 39), the halftone preset of the magnification, and the speed of a 9000 mm/min
// feed within the material's highest frequency.
void SetCombMode(TMaterial& m, int mult, int step, const TOptions& o);
