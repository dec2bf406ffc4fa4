/*
 * Builds the default options record and copies or compares parts of it. SetDefaults first lays
 * down the machine part through SetBoardDefaults, then the remaining table rows and the records
 * with a shape of their own, and last the modes worked out from those values. The copy, compare
 * and warning operations walk the same option table, picking rows by MachinePart or by section,
 * while records outside the table are listed by hand.
 */
#include "common/options/options_record.h"

#include <algorithm>

#include "common/options/option_table.h"
#include "common/setup/setup_state.h"
#include "common/motion/step_dividers.h"
#include "common/options/inverter_models.h"

TOptions XOptions;
TOptions XOptionsEdit;

TOptions::TOptions() { SetDefaults(0, 0); }

void TOptions::SetBoardDefaults(int boardIC, int driveIC) {
  // The options the setup block carries take the defaults of the controller's parameter image.
  TMxParamImage img;
  SetDefaultMxImage(img, GetBoardDividerLimits(boardIC, driveIC), boardIC, driveIC);
  CopySetupFieldsToOptions(img.Setup(), *this);
  // Rows the setup block carries already have their values from the image, so the table fills just
  // the other machine rows.
  for (const TOptionDef& d : OptionTable())
    if (d.MachinePart && !d.InSetupBlock()) SetOptionDefault(d, *this, boardIC);
  // Set after the image and the row defaults, so neither can replace the requested pair.
  BoardIC = boardIC;
  DriveIC = driveIC;
  SetDefaultZCtlParams(ZCtl, ZCTL_KIND_T2);
  MDrive = {0x0F, 0x19, 0x0F, 0x19, 0x0F, 0x19, 0x0F, 0x19};

  InitInvModels(*this, true);
}

void TOptions::SetDefaults(int boardIC, int driveIC) {
  SetBoardDefaults(boardIC, driveIC);
  for (const TOptionDef& d : OptionTable())
    if (!d.MachinePart) SetOptionDefault(d, *this, boardIC);
  InitScanOptions(ScanOpt);
  MgTestOpt.SetDefaults(false);
  SetMillMdlDefaults(MillMdlOpt);
  SetDefaultFopt();
  IsShowInfo.fill(1);
  MillDriveMap = {AXIS_X, AXIS_Y, AXIS_Z};

  // Laser engraving that the distance sensor does not level takes its heights from a Z
  // prescan (mode 1).
  const bool ldLevelLaser = IsLaserScan && IsLdLevelLaser;
  // Reads switches the table loop has just set, so it must follow it. Laser engraving without
  // distance levelling gives ZCtlMode 1 and IsContNoAccel 1; with levelling both are 0. Milling
  // forces IsContNoAccel to 1.
  ZCtlMode = IsLaserEngrave && !ldLevelLaser ? 1 : 0;
  IsContNoAccel = Mode != MD_MILL && (!IsLaserEngrave || ldLevelLaser) ? 0 : 1;
}

void TOptions::SetDefaultFopt() {
  static constexpr std::array<int, 16> kDefaultFopt = {8000, 7500, 7000, 6500, 6000, 5500,
                                                       5000, 4800, 4500, 4000, 3750, 3500,
                                                       3330, 3000, 2500, 2000};
  // Clears the 16 slots past the defaults, since record equality compares the whole array.
  Fopt.fill(0);
  std::copy(kDefaultFopt.begin(), kDefaultFopt.end(), Fopt.begin());
  FoptCount = static_cast<int>(kDefaultFopt.size());
  FoptThreshold = 4000;
  FoptRefLow = 3000;
  FoptRefHigh = 8000;
}

void TOptions::CheckAllWarnings(bool sensorWarningsOff) {
  for (const TOptionDef& d : OptionTable())
    if (d.Section == CFG_WARNING) OptionValue<int>(d, *this) = 1;
  // Must follow the loop, which has just switched these two on.
  if (sensorWarningsOff) {
    IsWarnRSensor = 0;
    IsWarnTSensor = 0;
  }
}

void TOptions::CopyMachinePart(const TOptions& src) {
  for (const TOptionDef& d : OptionTable())
    if (d.MachinePart) CopyOption(d, *this, src);
  // Keep this list in step with SameMachinePart, or a copied record could still compare as
  // different.
  ZCtl = src.ZCtl;
  MDrive = src.MDrive;
  NInvModel = src.NInvModel;
  CurInvModel = src.CurInvModel;
  InvModels = src.InvModels;
  InvModel = src.InvModel;
}

bool TOptions::SameMachinePart(const TOptions& other) const {
  for (const TOptionDef& d : OptionTable())
    if (d.MachinePart && !SameOption(d, *this, other)) return false;
  return ZCtl == other.ZCtl && MDrive == other.MDrive && NInvModel == other.NInvModel &&
         CurInvModel == other.CurInvModel && InvModels == other.InvModels &&
         InvModel == other.InvModel;
}

void TOptions::CopyDxfImport(const TOptions& src) {
  for (const TOptionDef& d : OptionTable())
    if (d.Section == CFG_DXF_IMPORT) CopyOption(d, *this, src);
}

bool TOptions::IsLdLevelActive() const {
  return IsLaserScan && (IsLaserEngrave ? IsLdLevelLaser : IsLdLevelImpact);
}
