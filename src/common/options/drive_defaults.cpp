/*
 * Fills the motor-drive and milling defaults of an options record and fits its divider words and
 * switches to a board. RecalcMachineCfg takes the preset options from the option table for types 1
 * and 2 and from a temporary default setup image otherwise; the odd MDrive bytes then get the same
 * value on either path.
 */
#include "common/options/drive_defaults.h"

#include <cstddef>
#include <cstdint>

#include "common/options/option_table.h"
#include "common/options/options_record.h"
#include "common/setup/setup_state.h"
#include "common/motion/step_dividers.h"

namespace {

constexpr int MDRIVE_N_PAIRS = 4;
// Overcurrent threshold of every drive, whatever the machine type.
constexpr uint8_t MDRIVE_OCD_TH_DEFAULT = 25;
// Reference voltage of the drives of both mills.
constexpr uint8_t MDRIVE_TVAL_HOLD_MILL = 20;

void SetMillTypeDefaults(TOptions& o) {
  for (const TOptionDef& d : OptionTable())
    if (d.Preset.Set) OptionValue<int>(d, o) = d.Preset.For(o.MDriveType, o.BoardIC);
  for (int p = 0; p < MDRIVE_N_PAIRS; ++p)
    o.MDrive[static_cast<size_t>(2 * p)] = MDRIVE_TVAL_HOLD_MILL;
}

void SetBoardMotionDefaults(TOptions& o) {
  TMxParamImage img;
  SetDefaultMxImage(img, GetBoardDividerLimits(o.BoardIC, o.DriveIC), o.BoardIC, o.DriveIC);
  const TSetupState s = img.Setup();
  for (int p = 0; p < MDRIVE_N_PAIRS; ++p)
    o.MDrive[static_cast<size_t>(2 * p)] = s.MDrive[static_cast<size_t>(2 * p)];
  // SetupField is a member pointer to the setup value that belongs to the option, so an option
  // with a preset needs one.
  for (const TOptionDef& d : OptionTable())
    if (d.Preset.Set) OptionValue<int>(d, o) = s.*d.SetupField;
}

}  // namespace

void RecalcMachineCfg(TOptions& o, int) {
  if (o.MDriveType == 1 || o.MDriveType == 2)
    SetMillTypeDefaults(o);
  else
    SetBoardMotionDefaults(o);
  for (int p = 0; p < MDRIVE_N_PAIRS; ++p)
    o.MDrive[static_cast<size_t>(2 * p + 1)] = MDRIVE_OCD_TH_DEFAULT;
}

void SetDriveDefaultsByBoard(int boardIC, int driveIC, TOptions& o, bool reset) {
  if (reset) {
    o.HStep = 0xFFFF;
    o.HStepImpact = 0x4241;
    o.HStepLaser = 0x4241;
  }
  // HStep goes first, because its limited codes then serve as the limits of the impact and laser
  // words.
  LimitStepDividers(o.HStep, GetBoardDividerLimits(boardIC, driveIC), NO_STEP);
  LimitStepDividers(o.HStepImpact, o.HStep, o.StepZ);
  LimitStepDividers(o.HStepLaser, o.HStep, o.StepZ);
  if (boardIC == 0) {
    // Family K boards have no distance sensor, spindle control or tool changer.
    o.IsLaserScan = 0;
    o.IsSpndCtl = 0;
    o.IsLdLevelImpact = 0;
    o.IsLdLevelLaser = 0;
    o.MillSwToolType = 0;
  }
  if (reset) {
    o.IsEnableXYZ = driveIC == 0 ? 1 : 0;
    // This reads BoardIC and DriveIC from the record, not from the arguments, so the record must
    // already hold the new board.
    RecalcMachineCfg(o, 1);
  } else if (driveIC == 0) {
    // Without reset, any other drive variant leaves the stored IsEnableXYZ alone.
    o.IsEnableXYZ = 1;
  }
}
