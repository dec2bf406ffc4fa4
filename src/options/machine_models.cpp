/*
 * Applies a table of machine models to an options record and later tests whether the record still
 * matches. ApplyMachineModel copies a row into the record, skips cells marked KEPT, and reports
 * the choices left to the user. FitMachineModel uses its own conditions rather than the table, so
 * a change to a row may need one there too. Neither function touches gMachineModel.
 */
#include "options/machine_models.h"

#include "common/motion/divider_shift_limit.h"
#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "options/cfg_check.h"
#include "options/cfg_group_defaults.h"

int gMachineModel = MM_NONE;

namespace {

constexpr int KEPT = -1;
constexpr int kModelBoardM = 1;

// A zero is a value to be written; only KEPT leaves the record alone, and only LaserType, StepX
// and StepZ are tested for it.
struct TModelDef {
  int NameId;
  int ShortNameId;
  int Pwr;
  int LaserType;  // KEPT: the record's
  int StepX;      // KEPT: the record's, to be chosen by the user
  int StepY;
  int StepZ;      // KEPT: the record's, to be chosen by the user
  int MDriveType;
};

// Indexed by MM_*; the first two rows set nothing.
constexpr TModelDef kModels[N_MACHINE_MODELS] = {
    {1152, 0, 0, 0, 0, 0, 0, 0},
    {1111, 1132, 0, 0, 0, 0, 0, 0},
    {1112, 1130, 0, KEPT, KEPT, 800, KEPT, 0},
    {1113, 1129, 0, KEPT, KEPT, 800, KEPT, 0},
    {1114, 1131, 1, 0, 1600, 800, 400, 0},
    {1314, 61630, 0, 1, 1600, 800, 400, 0},
    {1115, 1102, 1, KEPT, 800, 800, 400, 1},
    {1116, 1103, 2, KEPT, 800, 800, 400, 2},
};

bool IsModel(int model) { return model >= 0 && model < N_MACHINE_MODELS; }

// The step goes in first because the divider shift is worked out from the record. Axis 0..2 picks
// both the step field and the nibble of HStep.
void SetStep(TOptions& o, int axis, int step) {
  int* steps[3] = {&o.StepX, &o.StepY, &o.StepZ};
  *steps[axis] = step;
  SetAxisNibble(o.HStep, axis, GetMaxDividerShift(o, axis));
}

// The impact and laser models drive no spindle, no tool sensor and no A axis: on family M
// their drives are the board's own.
bool FailsCommonTest(const TOptions& o) {
  return (o.BoardIC == kModelBoardM && o.MDriveType != 0) || o.IsSpndCtl != 0 ||
         o.MillSwToolType != 0;
}

}  // namespace

const std::array<int, 6>& MenuMachineModels() {
  static const std::array<int, 6> order = {MM_Z9A, MM_Z9, MM_Z9B, MM_Z9F, MM_Z9C, MM_Z9E};
  return order;
}

int MachineModelNameId(int model) { return IsModel(model) ? kModels[model].NameId : 0; }

int MachineModelShortNameId(int model) {
  return IsModel(model) ? kModels[model].ShortNameId : 0;
}

int MachineModelOfNameId(int id) {
  for (int m = 0; m < N_MACHINE_MODELS; ++m)
    if (kModels[m].NameId == id) return m;
  return -1;
}

TModelMarks ApplyMachineModel(TOptions& o, int model) {
  TModelMarks marks;
  // MM_NONE and MM_SPECIAL leave the record untouched and owe no choice.
  if (model < MM_Z9A || model >= N_MACHINE_MODELS) return marks;
  const TModelDef& d = kModels[model];
  o.Pwr = d.Pwr;
  if (d.LaserType != KEPT) o.LaserType = d.LaserType;
  if (d.StepX != KEPT) SetStep(o, AXIS_X, d.StepX);
  SetStep(o, AXIS_Y, d.StepY);
  if (d.StepZ != KEPT) SetStep(o, AXIS_Z, d.StepZ);
  marks.StepX = d.StepX == KEPT;
  marks.StepZ = d.StepZ == KEPT;
  o.MDriveType = d.MDriveType;
  // Relies on the enum order: models 2..5 clear these four switches, while 6 and 7 keep the
  // record's sensor and spindle settings.
  if (model <= MM_Z9F) {
    o.IsLaserScan = 0;
    o.IsDriveA = 0;
    o.MillSwToolType = 0;
    o.IsSpndCtl = 0;
  } else {
    o.IsDriveA = model == MM_Z9E ? 1 : 0;
    marks.Inverter = o.BoardIC == kModelBoardM;
  }
  // Must follow the MDriveType assignment, as the defaults are those of the drive type.
  SetCfgGroupDefaults(o, OG_MOTOR);
  return marks;
}

int FitMachineModel(const TOptions& o, int model) {
  const bool boardM = o.BoardIC == kModelBoardM;
  bool fits = true;
  // By step alone, a StepX of 800 fits every model tested here except MM_Z9B, which needs more; at
  // 1600 MM_Z9C and MM_Z9E become MM_SPECIAL.
  switch (model) {
    case MM_Z9A:
    case MM_Z9:
      fits = o.Pwr == 0 && o.StepX >= 800 && !o.IsDriveA && !FailsCommonTest(o);
      break;
    case MM_Z9B:
      fits = o.Pwr != 0 && o.StepX > 800 && !FailsCommonTest(o);
      break;
    case MM_Z9C:
      fits = o.Pwr != 0 && o.StepX <= 800 && !(boardM && o.MDriveType != 1);
      break;
    case MM_Z9E:
      fits = o.Pwr >= 2 && o.StepX <= 800 && o.IsDriveA && !(boardM && o.MDriveType != 2);
      break;
    default:
      break;
  }
  return fits ? model : MM_SPECIAL;
}
