/*
 * Shows the start dialog and turns its buttons into a result code. The constructor's order
 * matters: Build creates the widgets under their numbers, ApplyLayout and ConfigureEdits find them
 * by number to hide, grey, limit and label them, and UpdateTexts fills in the values. The menu
 * buttons change XOptions or ZCtlMode and call UpdateTexts again, so the screen follows the stored
 * state. OnStart reads the edits back, has the scan settings stored and lets WStartMillOnStart
 * decide whether the dialog ends.
 */
#include "work/ui/wstart_mill_dlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>
#include <mutex>

#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "link/worker/work_thread.h"
#include "work/finish/finish_work.h"
#include "work/ui/wpz_ref_dlg.h"
#include "work/ui/scan_area_menu.h"
#include "work/ui/zctl_mode_menu.h"
#include "work/wstart/wstart_actions.h"
#include "work/wstart/zctl_mode.h"

namespace {

// The values up to MILL_RESET are widget numbers, given in Build and used later to find the
// widgets. The MILL_MSG_ values are string table ids for LoadStr and name no control.
enum : int {
  MILL_INFO = 1595,
  MILL_WZERO = 1206,
  MILL_TOOL = 1585,
  MILL_TOOL_LABEL = 1598,
  MILL_REF_NOTE = 1607,
  MILL_WPZ_BUTTON = 1587,
  MILL_MODE_BUTTON = 3,
  MILL_MODE_LABEL = 1619,
  MILL_AUTOFOCUS = 1864,
  MILL_AREA_BUTTON = 4,
  MILL_AREA_LABEL = 1620,
  MILL_LAYERS_BUTTON = 2097,
  MILL_LAYERS_LABEL = 2096,
  MILL_STEP_LABEL = 1612,
  MILL_STEP_UNIT = 1611,
  MILL_EDGE_LABEL = 2116,
  MILL_EDGE_UNIT = 2099,
  MILL_SPEED_LABEL = 1613,
  MILL_SPEED_UNIT = 1609,
  MILL_PRESS_LABEL = 1615,
  MILL_PRESS_UNIT = 1616,
  MILL_PROBE_GROUP = 1606,
  MILL_PROBE_LABEL = 1621,
  MILL_OFS_X_LABEL = 1604,
  MILL_OFS_Y_LABEL = 1605,
  MILL_DIR2 = 1617,
  MILL_RESET = 7,
  MILL_MSG_INCH = 191,
  MILL_MSG_MM = 813,
  MILL_MSG_INCH_MIN = 201,
  MILL_MSG_MM_MIN = 200
};

// ConfigureEdits calls Edit(id) for these numbers without a null check, so Build must create a
// CLstEdit for each of them.
constexpr int kScanEditIds[SCAN_EDIT_COUNT] = {SCAN_EDIT_STEP,       SCAN_EDIT_EDGE,
                                               SCAN_EDIT_SPEED,      SCAN_EDIT_PRESS_DOWN,
                                               SCAN_EDIT_OFS_X,      SCAN_EDIT_OFS_Y};

// The labels, units and buttons that serve the scan alone.
constexpr int kScanControlIds[] = {
    MILL_PROBE_GROUP, MILL_PROBE_LABEL, MILL_STEP_LABEL,  MILL_SPEED_LABEL, MILL_STEP_UNIT,
    MILL_SPEED_UNIT,  MILL_PRESS_LABEL, MILL_PRESS_UNIT,  MILL_EDGE_LABEL,  MILL_EDGE_UNIT,
    MILL_OFS_X_LABEL, MILL_OFS_Y_LABEL, MILL_RESET,       SCAN_EDIT_STEP,   SCAN_EDIT_EDGE,
    SCAN_EDIT_SPEED,  SCAN_EDIT_PRESS_DOWN, MILL_DIR2};

QString MillText(const std::string& text) { return QString::fromStdString(text); }

// The empty default serves labels whose text comes later, such as the units that ConfigureEdits
// sets.
QLabel* MillLabel(QWidget* parent, int id, const QString& text = {}) {
  return Numbered(new QLabel(text, parent), id);
}

// With auto-default off, Enter goes to the default button Start even while one of these buttons
// has the focus.
QPushButton* MillButton(QWidget* parent, int id, const QString& text = {}) {
  auto* button = Numbered(new QPushButton(text, parent), id);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

CDlgWStartMill::CDlgWStartMill(TMillStartForm form, QWidget* parent)
    : QDialog(parent), Form(form) {
  setObjectName("447");
  if (form == TMillStartForm::ScanGrid && IsEngraveMode())
    UpdateMillSelectState(XOptions.MillScanRgnMode);
  // Taken before the user can edit anything; OnStart hands it to WStartMillStoreScan together with
  // the edited fields.
  Kept = KeepScanProbeOffsets();
  ZCtlMode = GetStartZCtlMode();
  Layout = MakeWStartMillLayout(GatherWStartMillFacts(form));
  Build();
  ApplyLayout();
  ConfigureEdits();
  UpdateTexts();
  // The counterpart is ClearWStartCheckPos() in reject().
  FixWStartCheckPos();
}

int CDlgWStartMill::Run() { return exec(); }

// Widgets belong to their parent and a layout to the one it is added to, so nothing here is
// deleted by hand. Qt's default tab order is the order of creation, so moving a block also moves
// it for the keyboard.
void CDlgWStartMill::Build() {
  auto* layout = new QVBoxLayout(this);
  Info = MillLabel(this, MILL_INFO);
  Info->setWordWrap(true);
  layout->addWidget(Info);

  auto* points = new QGridLayout;
  points->addWidget(new QLabel("Workpiece zero point:", this), 0, 0);
  // Both point labels start with the unfilled format. ApplyLayout saves the one in ToolPos before
  // UpdateTexts writes real coordinates over it.
  WZero = MillLabel(this, MILL_WZERO, MillText(WSTART_MILL_POINT_FORMAT));
  points->addWidget(WZero, 0, 1);
  points->addWidget(MillLabel(this, MILL_TOOL_LABEL, "Tool current position:"), 1, 0);
  ToolPos = MillLabel(this, MILL_TOOL, MillText(WSTART_MILL_POINT_FORMAT));
  points->addWidget(ToolPos, 1, 1);
  points->addWidget(MillLabel(this, MILL_REF_NOTE, "(refer to workpiece zero)"), 1, 2);
  auto* wpz = MillButton(this, MILL_WPZ_BUTTON, "Workpiece zero point...");
  points->addWidget(wpz, 2, 0);
  layout->addLayout(points);

  auto* choices = new QGridLayout;
  choices->addWidget(MillLabel(this, MILL_MODE_LABEL, "Surface level:"), 0, 0);
  ModeButton = MillButton(this, MILL_MODE_BUTTON);
  choices->addWidget(ModeButton, 0, 1);
  Autofocus = Numbered(new QCheckBox("Autofocus", this), MILL_AUTOFOCUS);
  choices->addWidget(Autofocus, 0, 2);
  choices->addWidget(MillLabel(this, MILL_AREA_LABEL, "Scan area:"), 1, 0);
  AreaButton = MillButton(this, MILL_AREA_BUTTON);
  choices->addWidget(AreaButton, 1, 1);
  choices->addWidget(MillLabel(this, MILL_LAYERS_LABEL, "Layers:"), 2, 0);
  LayersButton = MillButton(this, MILL_LAYERS_BUTTON);
  choices->addWidget(LayersButton, 2, 1);
  layout->addLayout(choices);

  auto* scan = new QGridLayout;
  // One entry makes one grid row of label, edit and unit. The unit label stays empty until
  // ConfigureEdits knows whether inches are in use.
  const struct {
    int Label, Edit, Unit;
    const char* Text;
  } rows[] = {{MILL_STEP_LABEL, SCAN_EDIT_STEP, MILL_STEP_UNIT, "Scan grid step:"},
              {MILL_EDGE_LABEL, SCAN_EDIT_EDGE, MILL_EDGE_UNIT, "Workpiece edge:"},
              {MILL_SPEED_LABEL, SCAN_EDIT_SPEED, MILL_SPEED_UNIT, "Scan speed X:"},
              {MILL_PRESS_LABEL, SCAN_EDIT_PRESS_DOWN, MILL_PRESS_UNIT, "Z press down:"}};
  int row = 0;
  for (const auto& r : rows) {
    scan->addWidget(MillLabel(this, r.Label, r.Text), row, 0);
    scan->addWidget(Numbered(new CLstEdit(this), r.Edit), row, 1);
    scan->addWidget(MillLabel(this, r.Unit), row, 2);
    ++row;
  }
  layout->addLayout(scan);

  auto* probe = Numbered(new QGroupBox(this), MILL_PROBE_GROUP);
  auto* probeLayout = new QGridLayout(probe);
  // The "%s" is a placeholder that ConfigureEdits replaces with the unit; nothing formats this
  // text before that.
  probeLayout->addWidget(MillLabel(probe, MILL_PROBE_LABEL, "Scaner probe offset (%s):"), 0, 0, 1,
                         4);
  probeLayout->addWidget(MillLabel(probe, MILL_OFS_X_LABEL, "X = "), 1, 0);
  probeLayout->addWidget(Numbered(new CLstEdit(probe), SCAN_EDIT_OFS_X), 1, 1);
  probeLayout->addWidget(MillLabel(probe, MILL_OFS_Y_LABEL, "Y = "), 1, 2);
  probeLayout->addWidget(Numbered(new CLstEdit(probe), SCAN_EDIT_OFS_Y), 1, 3);
  layout->addWidget(probe);
  Dir2 = Numbered(new QCheckBox("Bidirectional X movement", this), MILL_DIR2);
  layout->addWidget(Dir2);

  auto* buttons = new QHBoxLayout;
  auto* reset = MillButton(this, MILL_RESET, "Reset...");
  buttons->addWidget(reset);
  buttons->addStretch();
  // The number IDYES does not end the dialog by itself: the click goes to OnStart, which may keep
  // it open.
  auto* start = Numbered(new QPushButton("Start", this), IDYES);
  start->setDefault(true);
  auto* cancel = MillButton(this, IDCANCEL, "Cancel");
  buttons->addWidget(start);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);

  connect(wpz, &QPushButton::clicked, this, &CDlgWStartMill::OnWpzButton);
  connect(ModeButton, &QPushButton::clicked, this, &CDlgWStartMill::OnModeButton);
  connect(AreaButton, &QPushButton::clicked, this, &CDlgWStartMill::OnAreaButton);
  connect(LayersButton, &QPushButton::clicked, this, &CDlgWStartMill::OnLayersButton);
  connect(reset, &QPushButton::clicked, this, &CDlgWStartMill::OnReset);
  connect(start, &QPushButton::clicked, this, &CDlgWStartMill::OnStart);
  connect(cancel, &QPushButton::clicked, this, &CDlgWStartMill::reject);
}

// Applies the facts gathered in Layout. It is meant for a single pass after Build and before
// UpdateTexts, since it reads the point format back from a label.
void CDlgWStartMill::ApplyLayout() {
  setWindowTitle(MillText(Layout.Caption));
  Info->setText(MillText(Layout.Info));
  // A number without a widget is skipped silently.
  auto show = [this](int id, bool on) {
    if (auto* w = findChild<QWidget*>(QString::number(id))) w->setVisible(on);
  };
  show(MILL_AREA_LABEL, Layout.ShowScanArea);
  show(MILL_AREA_BUTTON, Layout.ShowScanArea);
  // The casts give the list one element type, which the loop needs to deduce it from numbers of
  // different enums.
  for (int id : {int{MILL_PRESS_LABEL}, int{SCAN_EDIT_PRESS_DOWN}, int{MILL_PRESS_UNIT}})
    show(id, Layout.ShowPressDown);
  show(MILL_LAYERS_LABEL, Layout.ShowLayers);
  show(MILL_LAYERS_BUTTON, Layout.ShowLayers);
  show(MILL_MODE_LABEL, Layout.ShowSurfaceLevel);
  show(MILL_MODE_BUTTON, Layout.ShowSurfaceLevel);
  show(MILL_AUTOFOCUS, Layout.ShowAutofocus);
  // Disabled as well as hidden. UpdateTexts still sets its check mark from the options, and
  // OnStart passes that state on.
  Autofocus->setEnabled(Layout.ShowAutofocus);
  show(MILL_WPZ_BUTTON, Layout.ShowWpzButton);
  show(MILL_REF_NOTE, Layout.ShowWpzButton);
  // Done before the first UpdateTexts, which shows the scan area from the options.
  if (Form == TMillStartForm::ScanGrid && !IsMillMode()) AdjustScanAreaToSelection();
  // Must be read while ToolPos still holds the format. After UpdateTexts the label holds finished
  // coordinates, and every later refresh would repeat them.
  PosTemplate = ToolPos->text();
  if (auto* note = findChild<QWidget*>(QString::number(MILL_REF_NOTE)))
    note->setEnabled(Layout.RefNoteEnabled);
  for (int id : kScanControlIds)
    if (auto* w = findChild<QWidget*>(QString::number(id))) w->setEnabled(Layout.ScanEnabled);
  // The offset edits are not in kScanControlIds because they follow ProbeEnabled, which may differ
  // from ScanEnabled.
  Edit(SCAN_EDIT_OFS_X)->setEnabled(Layout.ProbeEnabled);
  Edit(SCAN_EDIT_OFS_Y)->setEnabled(Layout.ProbeEnabled);
}

// Runs before UpdateTexts so that each edit has its limits, steps and format when its first value
// arrives.
void CDlgWStartMill::ConfigureEdits() {
  for (int id : kScanEditIds) {
    const TScanEditParams params = GetScanEditParams(id);
    Edit(id)->SetParams(NUMEDIT_STEP_KEYS, params.Min, params.Max, params.Step, params.CtrlStep,
                        params.Format);
  }
  // The unit is read once here; UpdateTexts does not touch the unit labels.
  const bool inches = XOptions.IsInches != 0;
  const QString unit = MillText(LoadStr(inches ? MILL_MSG_INCH : MILL_MSG_MM));
  for (int id : {MILL_STEP_UNIT, MILL_EDGE_UNIT, MILL_PRESS_UNIT})
    findChild<QLabel*>(QString::number(id))->setText(unit);
  findChild<QLabel*>(QString::number(MILL_SPEED_UNIT))
      ->setText(MillText(LoadStr(inches ? MILL_MSG_INCH_MIN : MILL_MSG_MM_MIN)));
  auto* probe = findChild<QLabel*>(QString::number(MILL_PROBE_LABEL));
  // This works once: afterwards the label holds the unit and no placeholder.
  probe->setText(probe->text().replace("%s", unit));
}

// The search is recursive, so it also finds the offset edits inside the probe group box. It
// returns null for a number that no CLstEdit has.
CLstEdit* CDlgWStartMill::Edit(int id) const { return findChild<CLstEdit*>(QString::number(id)); }

// Refills every changing control from the options, the frame and the last machine position,
// whichever button caused the call. The edits therefore show the option values again, not text
// that was typed and not yet stored.
void CDlgWStartMill::UpdateTexts() {
  TMxState tool;
  {
    // The worker's result is copied under its lock, and the formatting below uses the copy, so the
    // lock is held only briefly.
    std::lock_guard lock(gWorkThread.WorkLock);
    tool = gWorkThread.Results.MCmdEndCoords.State;
  }
  const TWpz zero = WorkFrame().GetWZero();
  const std::string format = PosTemplate.toStdString();
  WZero->setText(MillText(FormatMillPoint(format, zero)));
  // The tool is shown relative to the workpiece zero point, so a new zero point changes this text
  // even if the machine has not moved.
  ToolPos->setText(MillText(FormatMillPoint(format, MillToolFromZero(tool, zero))));
  const TScanFields f = ScanFieldsFromOptions();
  Edit(SCAN_EDIT_STEP)->setText(MillText(f.Step));
  Edit(SCAN_EDIT_EDGE)->setText(MillText(f.Edge));
  Edit(SCAN_EDIT_SPEED)->setText(MillText(f.Speed));
  Edit(SCAN_EDIT_PRESS_DOWN)->setText(MillText(f.PressDown));
  Edit(SCAN_EDIT_OFS_X)->setText(MillText(f.OfsX));
  Edit(SCAN_EDIT_OFS_Y)->setText(MillText(f.OfsY));
  Dir2->setChecked(f.Dir2);
  ModeButton->setText(MillText(ZCtlModeLabel(ZCtlMode)));
  // Layers can be chosen only for an engraving scan outside mill mode with area mode 0. With area
  // mode 1, for instance, the button goes blank and grey, while MillScanLyrsMode keeps its value.
  const bool layers = Layout.EngraveScan && !IsMillMode() && XOptions.MillScanRgnMode == 0;
  AreaButton->setText(MillText(" " + ScanAreaText(XOptions.MillScanRgnMode)));
  AreaButton->setEnabled(Layout.EngraveScan);
  LayersButton->setText(MillText(layers ? " " + ScanLayersText(XOptions.MillScanLyrsMode) : " "));
  LayersButton->setEnabled(layers);
  if (auto* label = findChild<QLabel*>(QString::number(MILL_LAYERS_LABEL)))
    label->setEnabled(layers);
  Autofocus->setChecked(XOptions.IsLaserSetGapAuto != 0);
}

// Returns the texts as typed, without checking them; WStartMillStoreScan reports an entry it
// refuses.
TScanFields CDlgWStartMill::Fields() const {
  TScanFields f;
  f.Step = Edit(SCAN_EDIT_STEP)->text().toStdString();
  f.Edge = Edit(SCAN_EDIT_EDGE)->text().toStdString();
  f.Speed = Edit(SCAN_EDIT_SPEED)->text().toStdString();
  f.PressDown = Edit(SCAN_EDIT_PRESS_DOWN)->text().toStdString();
  f.OfsX = Edit(SCAN_EDIT_OFS_X)->text().toStdString();
  f.OfsY = Edit(SCAN_EDIT_OFS_Y)->text().toStdString();
  f.Dir2 = Dir2->isChecked();
  return f;
}

void CDlgWStartMill::OnWpzButton() {
  SetNextAction(0);
  const int answer = RunWpzDlg(this);
  // These two answers ask for a machine move, which the caller makes, so this dialog ends with the
  // same number. After any other answer it stays open and shows the zero point anew, as it may
  // have been changed.
  if (answer == 1250 || answer == 1251) {
    done(answer);
    return;
  }
  UpdateTexts();
}

// The mode lives in the dialog's own ZCtlMode and reaches the start code only through OnStart,
// unlike the area and layers, which go straight into XOptions.
void CDlgWStartMill::OnModeButton() {
  const int mode = TrackZCtlModeMenu(ModeButton, ZCtlMode);
  if (mode == ZCtlMode) return;
  ZCtlMode = mode;
  UpdateTexts();
}

void CDlgWStartMill::OnAreaButton() {
  // Stored at once, before Start is pressed. UpdateTexts then also decides anew whether layers can
  // be chosen.
  XOptions.MillScanRgnMode = TrackScanAreaMenu(AreaButton, XOptions.MillScanRgnMode);
  UpdateTexts();
}

void CDlgWStartMill::OnLayersButton() {
  XOptions.MillScanLyrsMode = TrackScanLayersMenu(LayersButton, XOptions.MillScanLyrsMode);
  UpdateTexts();
}

void CDlgWStartMill::OnReset() {
  if (AskResetScanSettings()) UpdateTexts();
}

// For a scan the settings must be stored before the start is attempted; the milling forms skip
// that step and leave the scan fields alone.
void CDlgWStartMill::OnStart() {
  const bool scan = Form == TMillStartForm::ScanGrid;
  if (scan) {
    int bad = 0;
    if (!WStartMillStoreScan(Fields(), Kept, bad)) {
      // A refusal may name the edit at fault in bad, which then gets the focus with its text
      // selected. With bad still 0 the dialog just stays open.
      if (CLstEdit* edit = bad ? Edit(bad) : nullptr) {
        edit->setFocus();
        edit->selectAll();
      }
      return;
    }
  }
  // An answer of 0 means no start: the dialog stays open, and scan settings stored above remain
  // stored.
  const int answer = WStartMillOnStart({scan, ZCtlMode, Autofocus->isChecked()});
  if (answer) done(answer);
}

// The Cancel button, Esc and closing the window all come here, so the fixed check position is
// released on each of these ways out.
void CDlgWStartMill::reject() {
  ClearWStartCheckPos();
  done(IDCANCEL);
}
