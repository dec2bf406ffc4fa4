/*
 * Converts lengths and intensities between stored and displayed values. Both length functions test
 * the same condition, so a round trip holds while the option stays unchanged.
 */
#include "common/units/display_units.h"

#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "common/math/rounding.h"
#include "common/units/units.h"

namespace {

constexpr double MM_PER_INCH = 25.4;

bool InchesShown() { return gMainFrame && XOptions.IsInches; }

}  // namespace

double MmToUnits(double mm) { return InchesShown() ? mm / MM_PER_INCH : mm; }

double UnitsToMm(double value) { return InchesShown() ? value * MM_PER_INCH : value; }

// With a Scale of 100, 12.34 becomes 1234.
int AmpToRaw(double value) { return RoundToInt(value * gAmpScale.Scale); }
