/*
 * Converts lengths between millimetres and the displayed unit, and scales amplitudes to rounded
 * integers.
 */
#include "common/display_units.h"

#include "common/main_frame.h"
#include "common/options_record.h"
#include "common/rounding.h"
#include "common/units.h"

namespace {

constexpr double MM_PER_INCH = 25.4;

// Without a main frame lengths stay in millimetres, whatever the option says.
bool InchesShown() { return gMainFrame && XOptions.IsInches; }

}  // namespace

double MmToUnits(double mm) { return InchesShown() ? mm / MM_PER_INCH : mm; }

double UnitsToMm(double value) { return InchesShown() ? value * MM_PER_INCH : value; }

int AmpToRaw(double value) { return RoundToInt(value * gAmpScale.Scale); }
