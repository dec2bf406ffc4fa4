#pragma once
// Values as the operator sees and types them: lengths in millimetres or, with the option
// IsInches, in inches; tool intensities in the displayed units of gAmpScale (units.h).

// mm / 25.4 with inches shown, else unchanged.
double MmToUnits(double mm);
// value × 25.4 with inches shown, else unchanged.
double UnitsToMm(double value);
// round(value × gAmpScale.Scale): a displayed amplitude or power as its raw value.
int AmpToRaw(double value);
