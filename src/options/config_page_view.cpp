#include "options/config_page_view.h"

#include <cstdio>

#include "common/motion/divider_shift_limit.h"
#include "common/motion/step_dividers.h"
#include "common/texts/string_table.h"
#include "options/config_page.h"
#include "options/machine_models.h"
#include "options/step_divider_choice.h"

namespace {

constexpr int kViewBoardM = 1;
constexpr int kYes = 629, kNo = 630, kOff = 1057;
constexpr int kPowerNames = 1117;
constexpr int kDriveTypeNames[4] = {321, 338, 339, 340};
constexpr int kLaserTypeNames = 1310;
constexpr int kToolSensorNames[3] = {1212, 1213, 1215};
constexpr int kStepOther = 1126, kStepFormat = 1127;
constexpr double kStepUnitsPerMm = 16000.0;
constexpr double kScrewStepsPerRev = 200.0;

struct TStepPreset {
  int Step;
  int NameId;
};
constexpr TStepPreset kStepPresetNames[] = {{200, 1122}, {400, 1123}, {800, 1124}, {1600, 1125}};
// The two presets each axis offers, X, Y, Z.
constexpr int kAxisPresets[3][2] = {{1600, 800}, {800, 400}, {400, 200}};

// Labels that go with the buttons whose enabling changes.
constexpr int kLabelDivX = 2013, kLabelDivZ = 2017, kLabelLaserSensor = 2020;
constexpr int kLabelToolSensor = 2021, kLabelInverter = 2022, kLabelLaserType = 2023;

std::string Str(int id) { return LoadStr(id); }

int StepOf(const TOptions& o, int axis) {
  return axis == AXIS_X ? o.StepX : axis == AXIS_Y ? o.StepY : o.StepZ;
}

std::string BoardName(const TOptions& o) {
  if (o.BoardIC < 0 || o.BoardIC > 1 || o.DriveIC < 0 || o.DriveIC > 2)
    return BoardNames[N_BOARD_NAMES - 1];
  return BoardNames[GetBoardIndex(o.BoardIC, o.DriveIC)];
}

std::string DriveTypeText(const TOptions& o) {
  if (o.BoardIC != kViewBoardM) return Str(kOff);
  return Str(kDriveTypeNames[o.MDriveType >= 0 && o.MDriveType <= 2 ? o.MDriveType : 3]);
}

std::string InverterName(const TOptions& o, int model) {
  const TInvModelEntry& e = o.InvModels[static_cast<size_t>(model)];
  return e.Manuf.empty() ? e.Name : e.Name + ", " + e.Manuf;
}

std::string InverterText(const TConfigPage& page) {
  const TOptions& o = page.Rec();
  if (!page.MillCapable()) return Str(kNo);
  if (page.MarkInverter()) return Str(STR_SELECT_MARK);
  if (o.IsSpndCtl && o.CurInvModel >= 0 && o.CurInvModel < MAX_INV_MODELS)
    return InverterName(o, o.CurInvModel);
  return Str(kOff);
}

std::vector<TPopupItem> ByIndex(const std::vector<int>& ids, int current) {
  std::vector<TPopupItem> items;
  for (size_t i = 0; i < ids.size(); ++i) {
    const int value = static_cast<int>(i);
    items.push_back({Str(ids[i]), value, value == current});
  }
  return items;
}

}  // namespace

std::string StepText(int step) {
  for (const TStepPreset& p : kStepPresetNames)
    if (p.Step == step) return Str(p.NameId);
  const double mm = step / kStepUnitsPerMm;
  char text[64];
  std::snprintf(text, sizeof text, "%.6lf", mm);
  std::string s = text;
  const size_t point = s.find('.');
  if (point != std::string::npos) {
    while (s.size() > point + 2 && s.back() == '0') s.pop_back();
  }
  char out[256];
  std::snprintf(out, sizeof out, Str(kStepFormat).c_str(), s.c_str(), mm * kScrewStepsPerRev);
  return out;
}

std::vector<TConfigControl> ConfigPageControls(const TConfigPage& page) {
  const TOptions& o = page.Rec();
  const std::string select = Str(STR_SELECT_MARK);
  std::vector<TConfigControl> c;
  c.push_back({IDC_CFG_MODEL,
               page.MarkModel() ? select : Str(MachineModelNameId(page.Model())), true});
  c.push_back({IDC_CFG_STEP_X, page.MarkStepX() ? select : StepText(o.StepX), true});
  c.push_back({IDC_CFG_DIV_X, page.MarkStepX() ? "" : DividerText(AXIS_X, o.HStep),
               !page.MarkStepX()});
  c.push_back({IDC_CFG_STEP_Y, StepText(o.StepY), true});
  c.push_back({IDC_CFG_DIV_Y, DividerText(AXIS_Y, o.HStep), true});
  c.push_back({IDC_CFG_STEP_Z, page.MarkStepZ() ? select : StepText(o.StepZ), true});
  c.push_back({IDC_CFG_DIV_Z, page.MarkStepZ() ? "" : DividerText(AXIS_Z, o.HStep),
               !page.MarkStepZ()});
  c.push_back({IDC_CFG_BOARD, BoardName(o), true});
  c.push_back({IDC_CFG_POWER, Str(kPowerNames + (o.Pwr >= 0 && o.Pwr <= 2 ? o.Pwr : 0)), true});
  c.push_back({IDC_CFG_DRIVES, DriveTypeText(o), true});
  c.push_back({IDC_CFG_DRIVE_A, Str(o.IsDriveA ? kYes : kNo), true});
  const bool sensor = page.MillCapable() || page.LaserCapable();
  c.push_back({IDC_CFG_LASER_SENSOR, Str(o.IsLaserScan ? kYes : kNo), sensor});
  c.push_back({IDC_CFG_LASER_TYPE, Str(kLaserTypeNames + (o.LaserType == 1 ? 1 : 0)),
               page.LaserCapable()});
  const int tool = o.MillSwToolType >= 0 && o.MillSwToolType <= 2 ? o.MillSwToolType : 0;
  c.push_back({IDC_CFG_TOOL_SENSOR, Str(kToolSensorNames[tool]), page.MillCapable()});
  c.push_back({IDC_CFG_INVERTER, InverterText(page), page.MillCapable()});
  c.push_back({kLabelDivX, "", !page.MarkStepX()});
  c.push_back({kLabelDivZ, "", !page.MarkStepZ()});
  c.push_back({kLabelLaserSensor, "", sensor});
  c.push_back({kLabelLaserType, "", page.LaserCapable()});
  c.push_back({kLabelToolSensor, "", page.MillCapable()});
  c.push_back({kLabelInverter, "", page.MillCapable()});
  return c;
}

std::vector<TPopupItem> StepMenu(const TConfigPage& page, int axis) {
  const int step = StepOf(page.Rec(), axis);
  const bool owed = (axis == AXIS_X && page.MarkStepX()) || (axis == AXIS_Z && page.MarkStepZ());
  std::vector<TPopupItem> items;
  for (int preset : kAxisPresets[axis]) items.push_back({StepText(preset), preset, !owed && step == preset});
  if (!owed && step != kAxisPresets[axis][0] && step != kAxisPresets[axis][1])
    items.push_back({StepText(step), STEP_ITEM_KEEP, true});
  items.push_back({Str(kStepOther), STEP_ITEM_OTHER, false});
  return items;
}

std::vector<TPopupItem> DividerMenu(const TConfigPage& page, int axis) {
  const int n = GetMaxDividerShift(page.Rec(), axis);
  const int current = GetAxisNibble(page.Rec().HStep, axis);
  std::vector<TPopupItem> items;
  for (int code = 1; code <= n; ++code) {
    int word = 0;
    SetAxisNibble(word, axis, code);
    items.push_back({DividerText(axis, word), code, code == current});
  }
  return items;
}

std::vector<TPopupItem> ModelMenu(const TConfigPage& page) {
  std::vector<TPopupItem> items;
  for (int m : MenuMachineModels())
    items.push_back({Str(MachineModelNameId(m)), m, m == page.Model()});
  return items;
}

std::vector<TPopupItem> BoardMenu(const TConfigPage& page) {
  const TOptions& o = page.Rec();
  const int current = o.BoardIC >= 0 && o.BoardIC <= 1 && o.DriveIC >= 0 && o.DriveIC <= 2
                          ? GetBoardIndex(o.BoardIC, o.DriveIC)
                          : -1;
  std::vector<TPopupItem> items;
  for (int i = 0; i < N_BOARD_NAMES - 1; ++i) items.push_back({BoardNames[i], i, i == current});
  return items;
}

std::vector<TPopupItem> PowerMenu(const TConfigPage& page) {
  return ByIndex({kPowerNames, kPowerNames + 1, kPowerNames + 2}, page.Rec().Pwr);
}

std::vector<TPopupItem> DriveTypeMenu(const TConfigPage& page) {
  const int type = page.Rec().MDriveType;
  return ByIndex({kDriveTypeNames[0], kDriveTypeNames[1], kDriveTypeNames[2], kDriveTypeNames[3]},
                 type >= 0 && type <= 2 ? type : 3);
}

std::vector<TPopupItem> YesNoMenu(bool on) {
  return {{Str(kYes), 1, on}, {Str(kNo), 0, !on}};
}

std::vector<TPopupItem> LaserTypeMenu(const TConfigPage& page) {
  return ByIndex({kLaserTypeNames, kLaserTypeNames + 1}, page.Rec().LaserType);
}

std::vector<TPopupItem> ToolSensorMenu(const TConfigPage& page) {
  return ByIndex({kToolSensorNames[0], kToolSensorNames[1], kToolSensorNames[2]},
                 page.Rec().MillSwToolType);
}

std::vector<TPopupItem> InverterMenu(const TConfigPage& page) {
  const TOptions& o = page.Rec();
  const bool owed = page.MarkInverter();
  std::vector<TPopupItem> items;
  items.push_back({Str(kOff), -1, !owed && !o.IsSpndCtl});
  for (int i = 0; i < o.NInvModel && i < MAX_INV_MODELS; ++i)
    items.push_back({InverterName(o, i), i, !owed && o.IsSpndCtl && o.CurInvModel == i});
  return items;
}
