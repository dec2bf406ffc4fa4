/*
 * Moves settings between the edit copy XOptionsEdit and the controls of the main options page.
 * FillControls shows the copy and ends with the button captions and the marks of differences.
 * GatherOptions goes the other way: it parses the text fields first, then reads the other
 * controls, lets CheckMachineCfg correct the result if asked, and with apply set hands over to
 * ApplyOptionsEdit. Ports holds the rows of the port list, so FillPortList must have run before
 * SelectedPort can give a port. The difference words and the header bytes are copied out under
 * WorkLock before they are shown.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <mutex>

#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/motion/step_dividers.h"
#include "common/options/drive_defaults.h"
#include "common/ports/machine_id.h"
#include "common/ports/port_name.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "common/texts/wrong_value_text.h"
#include "common/ui/light_button.h"
#include "common/ui/lst_edit.h"
#include "common/units/units.h"
#include "document/seams/view_services.h"
#include "link/search/find_machines.h"
#include "link/worker/work_thread.h"
#include "options/cfg_check.h"
#include "options/cfg_group_defaults.h"
#include "options/field_parse.h"
#include "options/machine_models.h"
#include "options/options_edit.h"
#include "options/step_divider_choice.h"
#include "options/ui/dlg_options.h"
#include "work/exec/work_exec.h"

namespace {

constexpr int kFixedValues = 206;
constexpr int kInverterText = 1056, kInverterOff = 1057, kMotorsText = 1105, kMotorsK = 1277;
// kDriveTypeNames and kLaserNames are the first ids of a run: a drive type from 0 to 3 is added to
// give 1101 to 1104, and the laser choice gives 1310 or 1311.
constexpr int kDriveTypeNames = 1101, kConfigText = 1133, kLaserText = 1309, kLaserNames = 1310;
constexpr int kMm = 813, kInch = 191;
// The labels of the main page's fields that name them when a value is refused.
constexpr const char* kZUpLabel = "Move Z up on finish:";
constexpr const char* kResumeLabel = "Connection errors resume time:";
constexpr const char* kSecText = "sec";
constexpr double kMmPerInch = 25.4;
constexpr QRgb kMarkPink = 0xFFFFC0C0, kMarkYellow = 0xFFFFFF50;

QString Formatted(const char* format, double v) {
  char text[64];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

// The text behind formatId must hold exactly one %s, as one string is passed. Results longer than
// 255 bytes are cut by snprintf.
QString FormattedStr(int formatId, const std::string& arg) {
  char text[256];
  std::snprintf(text, sizeof text, LoadStr(formatId).c_str(), arg.c_str());
  return QString::fromStdString(text);
}

// The fastest speed of the engraving submode, each record by its own laser type.
int SubmodeMaxSpeed(const TOptions& r, bool laser) {
  if (!laser) return r.VMax;
  return r.LaserType == 1 ? r.LaserVMaxDiode : r.LaserVMax;
}

// Row 0 means yes and row 1 means no in these lists, and IsYes relies on the same order. A list
// with no row selected reads as no.
void SetYesNo(QComboBox* c, int flag) { c->setCurrentIndex(flag ? 0 : 1); }
int IsYes(const QComboBox* c) { return c->currentIndex() == 0 ? 1 : 0; }

// Paints a control's background in the marking colour, or gives it back its own.
void Mark(QWidget* w, bool on, QRgb color) {
  if (!on) {
    w->setAutoFillBackground(false);
    // An empty palette drops the control's own colours, so it inherits those of its parent and the
    // application again.
    w->setPalette(QPalette());
    return;
  }
  QPalette p = w->palette();
  // Different kinds of control paint their background from different roles: edits from Base,
  // labels from Window, buttons from Button. Setting all three lets one function mark them all.
  p.setColor(QPalette::Base, QColor::fromRgb(color));
  p.setColor(QPalette::Window, QColor::fromRgb(color));
  p.setColor(QPalette::Button, QColor::fromRgb(color));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

}  // namespace

QRgb CDlgOptions::MarkColor() {
  return gWorkThread.Results.IsSettingsFromMx ? kMarkPink : kMarkYellow;
}

// Also changes the edit copy: with COM ports switched off, ports 1 to 100 are no longer kept in
// it. For example, MxPort 3 becomes 0, and LastMxPort 3 becomes -1.
void CDlgOptions::FillPortList() {
  TOptions& o = XOptionsEdit;
  if (!o.EnableComPorts) {
    // Without COM ports a COM port choice falls back to any USB machine.
    if (o.MxPort >= 1 && o.MxPort <= 100) o.MxPort = 0;
    if (o.LastMxPort >= 1 && o.LastMxPort <= 100) o.LastMxPort = -1;
  }
  const unsigned flags =
      FM_AUTO_ROW | FM_NONE_ROW | (o.EnableComPorts ? unsigned{FM_COM_PORTS} : 0u);
  TArMxInfo present;
  FindMachines(present, flags);
  // The second search adds the configured port to the flags, so the list can hold a port that the
  // first search did not find. Such rows are shown in grey but can still be chosen.
  FindMachines(Ports, flags | FM_CONFIGURED_PORT);
  QComboBox* combo = Combos[IDC_OPT_PORT];
  combo->hide();
  combo->clear();
  const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
  for (size_t i = 0; i < Ports.size(); ++i) {
    // Rows are added in the order of Ports, and SelectedPort depends on it to turn a row back into
    // a port id.
    combo->addItem(" " + QString::fromStdString(GetPortName(static_cast<int32_t>(Ports[i].Id))));
    if (present.FindMxPortIndex(Ports[i].Id) < 0) {
      combo->setItemData(static_cast<int>(i), grey, Qt::ForegroundRole);
    }
  }
  combo->setCurrentIndex(Ports.FindMxPortIndex(static_cast<uint32_t>(o.MxPort)));
  combo->show();
}

int CDlgOptions::SelectedPort() const {
  const int row = Combos.at(IDC_OPT_PORT)->currentIndex();
  return row < 0 ? -1 : static_cast<int>(Ports.GetMxPortIdAt(row));
}

// With fromCombo set, a changed unit is first stored and passed to the main frame; in either case
// the Z field is then rebuilt. The shown unit comes from XOptions, not from the edit copy.
void CDlgOptions::UpdateUnits(bool fromCombo) {
  if (fromCombo) {
    const int inches = Combos[IDC_OPT_UNITS]->currentIndex() == 1 ? 1 : 0;
    if (inches != XOptionsEdit.IsInches) {
      XOptionsEdit.IsInches = inches;
      if (gMainFrame) gMainFrame->SetInchUnits(inches != 0);
    }
  }
  const bool in = XOptions.IsInches != 0;
  // Micrometres in one shown unit: 1000 for millimetres, 25400 for inches. A stored 5000 is shown
  // as 5.0 mm or 0.20 inch, and the upper limit of the field is scaled in the same way.
  const double scale = in ? 1000 * kMmPerInch : 1000;
  const double max = XOptionsEdit.ZCtl.Val[ZCTL_Z_LIMIT_FIELD] / scale;
  ZUp->SetParams(NUMEDIT_STEP_KEYS, 0, max, in ? 0.01 : 1, in ? 0.01 : 1, in ? "%.2lf" : "%.1lf");
  ZUp->setText(Formatted(in ? "%.2lf" : "%.1lf", XOptionsEdit.ZFinishUpMkm / scale));
  Labels[IDC_OPT_UNIT_LABEL]->setText(QString::fromStdString(LoadStr(in ? kInch : kMm)));
}

// With partial set, the two language lists and the machine id keep what they show; everything else
// is refilled. Text typed but not yet gathered is overwritten, so callers gather first when they
// want to keep it.
void CDlgOptions::FillControls(bool partial) {
  const TOptions& o = XOptionsEdit;
  const int steps[3] = {o.StepX, o.StepY, o.StepZ};
  for (int axis = 0; axis < 3; ++axis) {
    // Steps are stored as whole multiples of 1/16000 of the shown value, so a stored 40 appears as
    // 0.002500.
    StepEdits[axis]->setText(Formatted("%.6lf", steps[axis] / 16000.0));
    Dividers[axis]->SetText(QString::fromStdString(DividerText(axis, o.HStep)));
  }
  Dirs[0]->setChecked(o.IsDirPlusX != 0);
  Dirs[1]->setChecked(o.IsDirPlusY != 0);
  Dirs[2]->setChecked(o.IsDirPlusZ != 0);
  Log->setChecked(o.IsLogFile != 0);
  LogDetail->setChecked(o.IsLogDetail != 0);
  LogDetail->setEnabled(o.IsLogFile != 0);
  ComPorts->setChecked(o.EnableComPorts != 0);
  // The record holds milliseconds and the field whole seconds. The integer division drops any
  // remainder, so 2500 is shown as 2.
  Resume->setText(QString::number(o.TimeRsErr / 1000));
  UpdateUnits(false);
  Combos[IDC_OPT_POWER]->setCurrentIndex(o.Pwr);
  SetYesNo(Combos[IDC_OPT_LEVEL], o.IsZCtl);
  SetYesNo(Combos[IDC_OPT_END_SW], o.IsEndSwOn);
  SetYesNo(Combos[IDC_OPT_HOLD], o.IsEnableXYZ);
  SetYesNo(Combos[IDC_OPT_LASER_ON], o.IsLaserEngrave);
  SetYesNo(Combos[IDC_OPT_DRIVE_A], o.IsDriveA);
  Combos[IDC_OPT_BOARD]->setCurrentIndex(GetBoardIndex(o.BoardIC, o.DriveIC));
  SetYesNo(Combos[IDC_OPT_LASER_SENSOR], o.IsLaserScan);
  Combos[IDC_OPT_UNITS]->setCurrentIndex(o.IsInches ? 1 : 0);
  QComboBox* mref = Combos[IDC_OPT_MREF];
  const bool milling = XOptions.Mode == MD_MILL;
  // Milling shows a fixed yes in a disabled list. GatherOptions does not read the list in that
  // mode, so the forced yes does not get into the record.
  SetYesNo(mref, milling ? 1 : o.IsAbsCoords);
  Labels[1444]->setEnabled(!milling);
  ShowSensorType();
  if (milling) {
    mref->setEnabled(false);
  } else {
    // Absolute coordinates depend on the end switches: without them the list shows no and is
    // locked, matching GatherOptions, which clears IsAbsCoords in that case.
    if (!o.IsEndSwOn) mref->setCurrentIndex(1);
    mref->setEnabled(o.IsEndSwOn != 0);
  }
  if (!partial) {
    Combos[IDC_OPT_REMOTE_LANG]->setCurrentIndex(o.IsRussian ? 0 : 1);
    Combos[IDC_OPT_LANG]->setCurrentIndex(o.VorblenLang);
    MachineId->setEnabled(false);
    ShowMachineId();
  }
  UpdateButtonTexts();
  PaintMarks();
}

void CDlgOptions::UpdateButtonTexts() {
  const TOptions& o = XOptionsEdit;
  // The index is tested as well as the flag because it selects an element of InvModels; an index
  // out of range shows the text for no inverter.
  const bool inverter = o.IsSpndCtl && o.CurInvModel >= 0 && o.CurInvModel < MAX_INV_MODELS;
  Buttons[IDC_OPT_INVERTER]->setText(
      FormattedStr(kInverterText, inverter ? o.InvModels[static_cast<size_t>(o.CurInvModel)].Name
                                           : LoadStr(kInverterOff)));
  // A drive type outside 0 to 3 takes the name of type 3, which keeps the text id inside its run.
  const int driveType = o.MDriveType >= 0 && o.MDriveType <= 3 ? o.MDriveType : 3;
  Buttons[IDC_OPT_MOTORS]->setText(
      o.BoardIC == 1 ? FormattedStr(kMotorsText, LoadStr(kDriveTypeNames + driveType))
                     : QString::fromStdString(LoadStr(kMotorsK)));
  // The model chosen on the machine configuration page, when one was.
  std::string config = LoadStr(kConfigText);
  if (const int shortName = MachineModelShortNameId(gMachineModel))
    config += " (" + LoadStr(shortName) + ")";
  Buttons[IDC_OPT_CONFIG]->setText(QString::fromStdString(config + "..."));
  Buttons[IDC_OPT_LASER]->setText(
      FormattedStr(kLaserText, LoadStr(kLaserNames + (o.LaserType == 1 ? 1 : 0))));
}

// Colours the controls whose bits are set in the first difference word and clears the others, so
// it can be called again after each change. Lists are marked on their labels, not on the list
// itself.
void CDlgOptions::PaintMarks() {
  int32_t word = 0;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    word = gWorkThread.Results.SetDifWords[0];
  }
  const QRgb color = MarkColor();
  const std::vector<std::pair<int32_t, QWidget*>> marks = {{DIF_STEP_X, StepEdits[0]},
                                                           {DIF_STEP_Y, StepEdits[1]},
                                                           {DIF_STEP_Z, StepEdits[2]},
                                                           {DIF_REMOTE_LANG, Labels[1125]},
                                                           {DIF_LEVEL_SENSOR, Labels[1123]},
                                                           {DIF_END_SWITCHES, Labels[1115]},
                                                           {DIF_HOLD_DRIVES, Labels[1433]},
                                                           {DIF_UNITS, Labels[1096]},
                                                           {DIF_DIVIDER_X, this},
                                                           {DIF_DIR_X, Dirs[0]},
                                                           {DIF_DIR_Y, Dirs[1]},
                                                           {DIF_DIR_Z, Dirs[2]},
                                                           {DIF_LASER, Labels[1441]},
                                                           {DIF_DRIVE_A, Labels[1442]},
                                                           {DIF_LASER_SENSOR, Labels[1443]},
                                                           {DIF_Z_FINISH_UP, ZUp},
                                                           {DIF_POWER, Labels[1136]},
                                                           {DIF_BOARD, Labels[2089]}};
  for (const auto& [bit, w] : marks) {
    // The divider entry is paired with the dialog itself and skipped here, since marking it would
    // colour the whole window. The dividers are handled in the loop below.
    if (w != this) Mark(w, (word & bit) != 0, color);
  }
  const int32_t dividerBits[3] = {DIF_DIVIDER_X, DIF_DIVIDER_Y, DIF_DIVIDER_Z};
  for (int axis = 0; axis < 3; ++axis) {
    // The light button draws its frame in the colour of what lies behind it.
    CLightButton* b = Dividers[axis];
    const bool on = (word & dividerBits[axis]) != 0;
    b->SetNormalColor(on ? color : 0);
    b->update();
  }
}

void CDlgOptions::ShowMachineId() {
  int32_t id = 0;
  uint8_t version = 0;
  char letter = 0;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    id = XOptions.SetupHeader;
    // The firmware version as the machine's last header gave it (0 before any).
    version = gWorkThread.Blocks.HubHeader[0];
    letter = static_cast<char>(gWorkThread.Blocks.HubHeader[1]);
  }
  std::string text;
  FormatMxVersionId(static_cast<uint32_t>(id), text, version, letter);
  MachineId->setText(QString::fromStdString(text));
}

// Only the low byte of the kind field selects the name, and a value that matches none of the three
// constants shows A5. The modified bit is tested on the full value and adds a star.
void CDlgOptions::ShowSensorType() {
  const int kind = XOptionsEdit.ZCtl.Val[ZCTL_KIND_FIELD];
  const char* name = "A5";
  if ((kind & 0xFF) == ZCTL_KIND_T1) name = "T1";
  if ((kind & 0xFF) == ZCTL_KIND_T2) name = "T2";
  if ((kind & 0xFF) == ZCTL_KIND_LD) name = "LD";
  Labels[IDC_OPT_SENSOR_KIND]->setText(QString(name) + ((kind & ZCTL_MODIFIED_BIT) ? " *" : ""));
}

// Returns false in every case, so that a parser can show the message, move the focus and report
// failure in one return statement.
bool CDlgOptions::Refuse(QWidget* field, const std::string& text) {
  ErrorWinStr(text, STR_CAPTION_ERROR);
  field->setFocus();
  return false;
}

// Stores an accepted value in the edit copy at once. When GatherOptions meets a refused axis, the
// axes before it have therefore already been stored.
bool CDlgOptions::ParseStepEdit(int axis) {
  const auto v = ParseStepValue(StepEdits[axis]->text().toStdString(), axis);
  // Ids of the labels beside the three step fields; their text names the field in the message. The
  // Z axis has its own upper limit.
  const int stepLabels[3] = {1032, 1033, 1035};
  if (!v)
    return Refuse(
        StepEdits[axis],
        WrongValueText(Labels[stepLabels[axis]]->text().toStdString(), STEP_VALUE_MIN / 16000.0,
                       (axis == 2 ? STEP_VALUE_MAX_Z : STEP_VALUE_MAX) / 16000.0, "%.3lf", {}));
  int TOptions::*fields[3] = {&TOptions::StepX, &TOptions::StepY, &TOptions::StepZ};
  XOptionsEdit.*fields[axis] = *v;
  if (gMainFrame) ViewServices().UpdateSizeText();
  return true;
}

// Hands the value back through out instead of storing it, so the caller can check the resume time
// before it changes the record. The limit is kept in micrometres: 30000 is reported as 30.0 mm or
// 1.18 inch.
bool CDlgOptions::ParseZFinishUp(int& out) {
  const auto v = ParseZFinishUpValue(ZUp->text().toStdString(), XOptions.IsInches != 0,
                                     XOptionsEdit.ZCtl.Val[ZCTL_Z_LIMIT_FIELD]);
  const bool inches = XOptions.IsInches != 0;
  if (!v)
    return Refuse(ZUp, WrongValueText(kZUpLabel, 0.0,
                                      XOptionsEdit.ZCtl.Val[ZCTL_Z_LIMIT_FIELD] / 1000.0 /
                                          (inches ? kMmPerInch : 1.0),
                                      inches ? "%.2lf" : "%.1lf", LoadStr(inches ? kInch : kMm)));
  out = *v;
  return true;
}

bool CDlgOptions::ParseResumeTime(int& out) {
  const auto v = ParseResumeTimeValue(Resume->text().toStdString());
  if (!v)
    return Refuse(Resume, WrongValueText(kResumeLabel, 0, RESUME_TIME_MAX_SEC, "%.0lf", kSecText));
  out = *v;
  return true;
}

// Returns true if a correction was reported; with no mark set it shows nothing and returns false.
bool CDlgOptions::ReportCorrections(const TCfgMarks& marks) {
  if (std::none_of(marks.begin(), marks.end(), [](unsigned m) { return m; })) return false;
  std::array<std::string, N_CFG_CHECK_GROUPS> captions;
  // The order must be that of the groups in marks, since the index g ties a button caption to the
  // corrections of its group.
  const int ids[N_CFG_CHECK_GROUPS] = {IDC_OPT_MOTORS, IDC_OPT_VELOCITIES, IDC_OPT_IMPACT,
                                       IDC_OPT_LASER,  IDC_OPT_MILLING,    IDC_OPT_SCANNER};
  for (int g = 0; g < N_CFG_CHECK_GROUPS; ++g) {
    std::string caption = Buttons[ids[g]]->text().toStdString();
    // Cuts the last three characters, the dots of a button caption: "Laser..." gives "Laser". A
    // caption shorter than three characters gives an empty name instead of a wrapped length.
    captions[static_cast<size_t>(g)] =
        caption.substr(0, caption.size() >= 3 ? caption.size() - 3 : 0);
  }
  char text[2048];
  std::snprintf(text, sizeof text, LoadStr(kFixedValues).c_str(),
                FormatCfgCorrections(marks, captions).c_str());
  ErrorWinStr(text, STR_CAPTION_WARNING);
  return true;
}

// Returns false when a field is refused or the configuration check fails, and ApplyOptionsEdit is
// then not reached. Values stored in the edit copy before that point stay there.
bool CDlgOptions::GatherOptions(bool apply, unsigned groups) {
  TOptions& o = XOptionsEdit;
  for (int axis = 0; axis < 3; ++axis) {
    if (!ParseStepEdit(axis)) return false;
  }
  // Both values wait in locals. The Z value was parsed in the unit shown now, and FillControls or
  // UpdateUnits below may rewrite its field before it is stored.
  int zUp = 0, resumeSec = 0;
  if (!ParseZFinishUp(zUp) || !ParseResumeTime(resumeSec)) return false;
  o.TimeRsErr = resumeSec * 1000;
  o.MxPort = SelectedPort();
  o.IsLogFile = Log->isChecked() ? 1 : 0;
  o.IsLogDetail = LogDetail->isChecked() ? 1 : 0;
  o.EnableComPorts = ComPorts->isChecked() ? 1 : 0;
  o.IsRussian = Combos[IDC_OPT_REMOTE_LANG]->currentIndex() == 0 ? 1 : 0;
  o.IsZCtl = IsYes(Combos[IDC_OPT_LEVEL]);
  o.IsEndSwOn = IsYes(Combos[IDC_OPT_END_SW]);
  o.IsLaserEngrave = IsYes(Combos[IDC_OPT_LASER_ON]);
  o.IsDriveA = IsYes(Combos[IDC_OPT_DRIVE_A]);
  o.IsLaserScan = IsYes(Combos[IDC_OPT_LASER_SENSOR]);
  o.IsEnableXYZ = IsYes(Combos[IDC_OPT_HOLD]);
  o.Pwr = Combos[IDC_OPT_POWER]->currentIndex();
  if (XOptions.Mode != MD_MILL) o.IsAbsCoords = IsYes(Combos[IDC_OPT_MREF]);
  int board = 0, drive = 0;
  if (BoardIndexToIc(Combos[IDC_OPT_BOARD]->currentIndex(), board, drive) &&
      (board != o.BoardIC || drive != o.DriveIC)) {
    {
      // Both ids change under one lock, so a thread that holds WorkLock cannot see the new board
      // with the old drive.
      std::lock_guard lock(gWorkThread.WorkLock);
      o.BoardIC = board;
      o.DriveIC = drive;
    }
    SetDriveDefaultsByBoard(board, drive, o, true);
    FillControls(false);
  }
  const int inches = Combos[IDC_OPT_UNITS]->currentIndex() == 1 ? 1 : 0;
  if (inches != o.IsInches) UpdateUnits(true);
  o.ZFinishUpMkm = zUp;
  if (!o.IsEndSwOn) o.IsAbsCoords = 0;
  if (o.IsRareOff) o.MillDriveMap = {0, 1, 2};
  const int lang = Combos[IDC_OPT_LANG]->currentIndex();
  if (lang != o.VorblenLang) {
    if (lang > 2) return false;
    o.VorblenLang = lang;
    if (gMainFrame) gMainFrame->ApplyUiLanguage(lang);
  }
  // The shift difference depends on the engraving submode, so the horizontal step of the laser or
  // of the impact tool is passed.
  GetAxisShiftDiff(o.HStep, o.IsLaserEngrave ? o.HStepLaser : o.HStepImpact, gToolShiftDiff);
  if (groups & OG_GROUPS) {
    TCfgMarks marks{};
    const int failed = CheckMachineCfg(o, groups, marks);
    const bool corrected = std::any_of(marks.begin(), marks.end(), [](unsigned m) { return m; });
    // The check may have changed values in the record, so the page is refilled. The partial fill
    // leaves the language lists and the machine id alone.
    if (corrected) FillControls(true);
    if (groups & OG_REPORT) ReportCorrections(marks);
    if (failed) return false;
  }
  // Callers that only want the edit copy brought up to date stop here, with XOptions not yet
  // replaced.
  if (!apply) return true;
  if (!(groups & OG_KEEP_ZCTL) && o.SelectZCtlPreset()) ShowSensorType();
  // The comparisons with XOptions must stand before ApplyOptionsEdit, because afterwards the old
  // values would no longer be there to compare.
  const bool ampChanged = o.ZCtl.Val[ZCTL_AMP_MAX_FIELD] != XOptions.ZCtl.Val[ZCTL_AMP_MAX_FIELD];
  if (o.IsAbsCoords && !XOptions.IsAbsCoords) gWorkExec.IsCheckMRefPending = true;
  // Both speeds are taken for the submode of the edit copy, so switching between laser and impact
  // does not count as a speed change by itself. Each record still uses its own laser type: if that
  // went from 0 to 1, the old LaserVMax is compared with the new LaserVMaxDiode.
  const bool stepsChanged =
      o.StepZ != XOptions.StepZ || o.HStep != XOptions.HStep || o.FMax != Opening.FMax ||
      SubmodeMaxSpeed(o, o.IsLaserEngrave) != SubmodeMaxSpeed(Opening, o.IsLaserEngrave) ||
      o.FoptCount != Opening.FoptCount || o.Fopt != Opening.Fopt;
  ApplyOptionsEdit();
  // The amplitude scale is reset only for impact engraving, and only after the new options have
  // been applied.
  if (!o.IsLaserEngrave && ampChanged) SetAmpScale(false);
  if (stepsChanged && gMainFrame) gMainFrame->UpdateStepsFromOptions(XOptions);
  return true;
}
