/*
 * Finds out which machine type's defaults a record holds by rebuilding them on the same board and
 * comparing the results.
 */
#include "common/options/option_table.h"
#include "common/options/options_record.h"
#include "common/options/drive_defaults.h"

namespace {

constexpr int N_DRIVE_TYPES = 3;  // type 3 is "none of the presets"

// The values the milling drive presets set.
bool SameMotionValues(const TOptions& a, const TOptions& b) {
  if (a.MDrive != b.MDrive) return false;
  for (const TOptionDef& d : OptionTable())
    if (d.Preset.Set && !SameOption(d, a, b)) return false;
  return true;
}

}  // namespace

int TOptions::FindDriveTypeDefaults() const {
  // The lowest matching type wins. Type 3 needs no try of its own, since RecalcMachineCfg gives it
  // the same values as type 0.
  for (int type = 0; type < N_DRIVE_TYPES; ++type) {
    TOptions fresh;
    fresh.BoardIC = BoardIC;
    fresh.DriveIC = DriveIC;
    fresh.MDriveType = type;
    RecalcMachineCfg(fresh, 1);
    if (SameMotionValues(fresh, *this)) return type;
  }
  return N_DRIVE_TYPES;
}
