#include "options/config_page.h"

#include "common/motion/divider_shift_limit.h"
#include "common/motion/step_dividers.h"
#include "common/options/drive_defaults.h"
#include "common/options/drive_kind_defaults.h"
#include "options/cfg_check.h"
#include "options/cfg_group_defaults.h"
#include "options/machine_models.h"

namespace {

constexpr int kPageBoardK = 0;
constexpr int kPageToolWord = 0x4241;

}  // namespace

TConfigPage::TConfigPage(const TOptions& edit, bool markModel)
    : Record(edit), MarkedModel(markModel) {}

bool TConfigPage::MillCapable() const {
  return ModelChosen == MM_NONE || ModelChosen == MM_SPECIAL || ModelChosen == MM_Z9C ||
         ModelChosen == MM_Z9E;
}

bool TConfigPage::LaserCapable() const {
  return ModelChosen == MM_NONE || ModelChosen == MM_SPECIAL || ModelChosen == MM_Z9B ||
         ModelChosen == MM_Z9F;
}

void TConfigPage::Fit() { ModelChosen = FitMachineModel(Record, ModelChosen); }

void TConfigPage::ChooseBoard(int index) {
  int board = 0, drive = 0;
  if (!BoardIndexToIc(index, board, drive)) return;
  if (board == Record.BoardIC && drive == Record.DriveIC) return;
  TakeMachineBoard(board, drive);
}

void TConfigPage::TakeMachineBoard(int boardIC, int driveIC) {
  AdoptMachineBoard(Record, boardIC, driveIC, nullptr);
  if (Record.BoardIC == kPageBoardK) MarkedInverter = false;
}

void TConfigPage::ChooseModel(int model) {
  if (model < MM_Z9A || model > MM_Z9E) return;
  const TModelMarks marks = ApplyMachineModel(Record, model);
  ModelChosen = model;
  MarkedModel = false;
  MarkedStepX = marks.StepX;
  MarkedStepZ = marks.StepZ;
  MarkedInverter = marks.Inverter;
}

void TConfigPage::ChoosePower(int pwr) {
  if (pwr < 0 || pwr > 2) return;
  Record.Pwr = pwr;
  Fit();
}

void TConfigPage::ChooseStep(int axis, int step) {
  if (axis < AXIS_X || axis > AXIS_Z) return;
  int* steps[3] = {&Record.StepX, &Record.StepY, &Record.StepZ};
  *steps[axis] = step;
  if (axis == AXIS_X) MarkedStepX = false;
  if (axis == AXIS_Z) MarkedStepZ = false;
  if (IsValidDividerCode(GetAxisNibble(Record.HStep, axis)))
    SetAxisNibble(Record.HStep, axis, GetMaxDividerShift(Record, axis));
  Fit();
}

void TConfigPage::ChooseDivider(int axis, int code) {
  if (axis < AXIS_X || axis > AXIS_Z) return;
  if (code < 1 || code > GetMaxDividerShift(Record, axis)) return;
  SetAxisNibble(Record.HStep, axis, code);
}

void TConfigPage::ChooseDriveType(int type) {
  if (type < 0 || type > 2) return;
  Record.MDriveType = type;
  SetCfgGroupDefaults(Record, OG_MOTOR);
  Fit();
}

void TConfigPage::DrivesEdited() { Fit(); }

void TConfigPage::ChooseDriveA(bool yes) {
  Record.IsDriveA = yes ? 1 : 0;
  Fit();
}

void TConfigPage::ChooseLaserSensor(bool yes) {
  Record.IsLaserScan = yes ? 1 : 0;
  Fit();
}

void TConfigPage::ChooseLaserType(int type) {
  if (type < 0 || type > 1) return;
  Record.LaserType = type;
  Fit();
}

void TConfigPage::ChooseToolSensor(int type) {
  if (type < 0 || type > 2) return;
  Record.MillSwToolType = type;
  Fit();
}

void TConfigPage::ChooseInverter(int model) {
  if (model >= Record.NInvModel || model >= MAX_INV_MODELS) return;
  MarkedInverter = false;
  if (model < 0) {
    Record.IsSpndCtl = 0;
  } else {
    Record.IsSpndCtl = 1;
    Record.CurInvModel = model;
  }
  Fit();
}

bool TConfigPage::RefusedOnBoardK(int button) {
  if (Record.BoardIC != kPageBoardK) return false;
  switch (button) {
    case IDC_CFG_DRIVES:
      return true;
    case IDC_CFG_LASER_SENSOR:
      Record.IsLaserScan = 0;
      return true;
    case IDC_CFG_TOOL_SENSOR:
      Record.MillSwToolType = 0;
      return true;
    case IDC_CFG_INVERTER:
      Record.IsSpndCtl = 0;
      return true;
    default:
      return false;
  }
}

void TConfigPage::TakeSetup(const TSetupState& s) { Record.FromSetupState(s); }

int TConfigPage::FirstOwedChoice() const {
  if (MarkedModel) return IDC_CFG_MODEL;
  if (MarkedStepX) return IDC_CFG_STEP_X;
  if (MarkedStepZ) return IDC_CFG_STEP_Z;
  if ((ModelChosen == MM_Z9C || ModelChosen == MM_Z9E) && MarkedInverter) return IDC_CFG_INVERTER;
  return 0;
}

void TConfigPage::WriteMachineFields(TOptions& edit) const {
  const TOptions& r = Record;
  edit.BoardIC = r.BoardIC;
  edit.DriveIC = r.DriveIC;
  if (edit.Pwr != r.Pwr) {
    edit.Pwr = r.Pwr;
    SetDriveTypeDefaults(r.Pwr, edit);
  }
  edit.StepX = r.StepX;
  edit.StepY = r.StepY;
  edit.StepZ = r.StepZ;
  edit.HStep = r.HStep;
  for (int* word : {&edit.HStepImpact, &edit.HStepLaser}) {
    *word = kPageToolWord;
    LimitStepDividers(*word, edit.HStep, edit.StepZ);
  }
  // The drives' values, and the fast feed the drive type's defaults hold as well.
  edit.MDrive = r.MDrive;
  edit.MillVStart_X = r.MillVStart_X;
  edit.MillVStart_Y = r.MillVStart_Y;
  edit.MillVStart_Z = r.MillVStart_Z;
  edit.MillAMax_X = r.MillAMax_X;
  edit.MillAMax_Y = r.MillAMax_Y;
  edit.MillAMax_Z = r.MillAMax_Z;
  edit.MillVMax_X = r.MillVMax_X;
  edit.MillVMax_Y = r.MillVMax_Y;
  edit.MillVMax_Z = r.MillVMax_Z;
  edit.MillVFast = r.MillVFast;
  edit.MDriveType = r.FindDriveTypeDefaults();
  edit.IsDriveA = r.IsDriveA;
  edit.IsLaserScan = r.IsLaserScan;
  edit.MillSwToolType = r.MillSwToolType;
  edit.IsSpndCtl = r.IsSpndCtl;
  edit.CurInvModel = r.CurInvModel;
  edit.IsEnableXYZ = r.IsEnableXYZ;
  edit.LaserType = r.LaserType;
}
