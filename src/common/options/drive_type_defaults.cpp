#include "common/options/options_record.h"
#include "common/options/drive_defaults.h"

namespace {

constexpr int N_DRIVE_TYPES = 3;  // type 3 is "none of the presets"

bool SameMotionValues(const TOptions& a, const TOptions& b) {
  return a.MDrive == b.MDrive && a.MillVStart_X == b.MillVStart_X &&
         a.MillVStart_Y == b.MillVStart_Y && a.MillVStart_Z == b.MillVStart_Z &&
         a.MillAMax_X == b.MillAMax_X && a.MillAMax_Y == b.MillAMax_Y &&
         a.MillAMax_Z == b.MillAMax_Z && a.MillVMax_X == b.MillVMax_X &&
         a.MillVMax_Y == b.MillVMax_Y && a.MillVMax_Z == b.MillVMax_Z &&
         a.MillVFast == b.MillVFast;
}

}  // namespace

int TOptions::FindDriveTypeDefaults() const {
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
