/*
 * Shows the machine's equipment as rows of buttons that all draw on PageState. A click opens a
 * menu built from PageState, the picked value goes back into it, and FillButtons then rewrites the
 * rows, so effects on other rows show too. Reading the setup from the machine changes the same
 * page record. XOptionsEdit gets the result in accept, while gMachineModel follows the page on
 * each fill.
 */
#include "options/ui/opt_config_dlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <mutex>

#include "common/frame/message_boxes.h"
#include "common/motion/step_dividers.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "common/ui/numbered_widget.h"
#include "link/ports/mx_port_check.h"
#include "link/worker/work_thread.h"
#include "options/machine_models.h"
#include "options/setup_read.h"
#include "options/ui/dlg_options.h"
#include "options/ui/mdrive_step_dlg.h"
#include "options/ui/opt_motor_dlg.h"

namespace {

constexpr int kConfigDlgId = 972;
constexpr int kOwedChoice = 1128, kNoInverters = 1121, kPageNotForK = 1219;
constexpr int kPageDriveAOn = 1203;
// The drive menu's value that opens the motor drive page instead of being stored as a drive type;
// it has to match the value DriveTypeMenu gives that item.
constexpr int kUserDefinedDrives = 3;
constexpr int kButtonMinWidth = 280;
constexpr int kPopupOffset = 5;

// One row of the grid. Button is the key under which BuildControls keeps the row's button, and a
// nonzero Label is the key for its caption, so that FillButtons can enable or disable it.
struct TRowDef {
  int Label;  // 0: a label without a number
  const char* Caption;
  int Button;
};

// The rows appear on the page in this order. A button id that gets a handler in BuildControls
// needs a row here.
const TRowDef kRows[] = {
    {0, "Board type:", IDC_CFG_BOARD},
    {0, "Machine model:", IDC_CFG_MODEL},
    {0, "Power source:", IDC_CFG_POWER},
    {0, "Step X:", IDC_CFG_STEP_X},
    {2013, "Step X divider:", IDC_CFG_DIV_X},
    {0, "Step Y:", IDC_CFG_STEP_Y},
    {0, "Step Y divider:", IDC_CFG_DIV_Y},
    {0, "Step Z:", IDC_CFG_STEP_Z},
    {2017, "Step Z divider:", IDC_CFG_DIV_Z},
    {0, "Motor drives:", IDC_CFG_DRIVES},
    {0, "A drive:", IDC_CFG_DRIVE_A},
    {2020, "Laser sensor:", IDC_CFG_LASER_SENSOR},
    {2021, "Tool height sensor:", IDC_CFG_TOOL_SENSOR},
    {2023, "Laser type:", IDC_CFG_LASER_TYPE},
    {2022, "Inverter:", IDC_CFG_INVERTER},
};

}  // namespace

void CLightButton_SelMark::SetMarkColor(bool marked) {
  const QRgb color = marked ? kSelMarkColor : 0;
  // Each refill passes here for every button, so the colour is set only when it changes.
  if (Look().NormalColor != color) SetNormalColor(color);
}

void CLightButton_SelMark::SetText(const QString& text) {
  // The mark is recognised by the text itself: a choice still owed gets the red fill only if its
  // text equals the STR_SELECT_MARK string exactly.
  SetMarkColor(text == QString::fromStdString(LoadStr(STR_SELECT_MARK)));
  CLightButton::SetText(text);
}

void CLightButton_SelMark::SetTextId(int stringId) {
  SetMarkColor(stringId == STR_SELECT_MARK);
  CLightButton::SetTextId(stringId);
}

COptConfigDlg::COptConfigDlg(CDlgOptions& options, const TOptions& edit, bool markModel, int port)
    : QDialog(&options), Options(options), PageState(edit, markModel), Port(port) {
  Numbered(this, kConfigDlgId);
  setWindowTitle("Configure the machine");
  setModal(true);
  gMachineModel = MM_NONE;
  // The controls have to be built first, because FillButtons finds them through the Buttons and
  // Labels maps.
  BuildControls();
  FillButtons();
}

void COptConfigDlg::BuildControls() {
  auto* top = new QHBoxLayout(this);
  auto* grid = new QGridLayout;
  top->addLayout(grid);
  int row = 0;
  for (const TRowDef& d : kRows) {
    auto* label = new QLabel(d.Caption, this);
    if (d.Label) Labels[d.Label] = Numbered(label, d.Label);
    grid->addWidget(label, row, 0);
    auto* b = Numbered(new CLightButton_SelMark(this), d.Button);
    b->setMinimumWidth(kButtonMinWidth);
    b->SetFontWeight(400);
    Buttons[d.Button] = b;
    grid->addWidget(b, row++, 1);
  }

  auto* column = new QVBoxLayout;
  top->addLayout(column);
  const std::pair<int, const char*> buttons[] = {
      {1, "OK"}, {2, "Cancel"}, {IDC_CFG_READ, "Read settings (F4)"}};
  std::map<int, QPushButton*> push;
  for (const auto& [id, text] : buttons) {
    push[id] = Numbered(new QPushButton(text, this), id);
    // Push buttons in a dialog are auto-default unless told otherwise, so one with the focus would
    // take Enter. Turning that off for Cancel and the read button keeps Enter on OK.
    push[id]->setAutoDefault(id == 1);
    push[id]->setDefault(id == 1);
    column->addWidget(push[id]);
  }
  column->addStretch();
  connect(push[1], &QPushButton::clicked, this, &COptConfigDlg::accept);
  connect(push[2], &QPushButton::clicked, this, &COptConfigDlg::reject);
  connect(push[IDC_CFG_READ], &QPushButton::clicked, this, [this] { ReadMachineSetup(); });
  auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
  // F4 works only while the focus is in this dialog or one of its children.
  f4->setContext(Qt::WidgetWithChildrenShortcut);
  connect(f4, &QShortcut::activated, this, [this] { ReadMachineSetup(); });

  // The id must belong to a row already built: operator[] would add a null button for an unknown
  // one.
  auto on = [this](int id, auto handler) {
    connect(Buttons[id], &QPushButton::clicked, this, handler);
  };
  on(IDC_CFG_BOARD, [this] { OnBoard(); });
  on(IDC_CFG_MODEL, [this] { OnModel(); });
  on(IDC_CFG_POWER, [this] { OnPower(); });
  // Adding the axis to the X id requires the X, Y and Z ids to be consecutive, for steps and
  // dividers alike. The axis is captured by value because the loop is over when a click comes.
  for (int axis = AXIS_X; axis <= AXIS_Z; ++axis) {
    on(IDC_CFG_STEP_X + axis, [this, axis] { ChooseStep(axis); });
    on(IDC_CFG_DIV_X + axis, [this, axis] { ChooseDivider(axis); });
  }
  on(IDC_CFG_DRIVES, [this] { OnDrives(); });
  on(IDC_CFG_DRIVE_A, [this] { OnDriveA(); });
  on(IDC_CFG_LASER_SENSOR, [this] { OnLaserSensor(); });
  on(IDC_CFG_LASER_TYPE, [this] { OnLaserType(); });
  on(IDC_CFG_TOOL_SENSOR, [this] { OnToolSensor(); });
  on(IDC_CFG_INVERTER, [this] { OnInverter(); });
}

// Rewrites the rows from PageState. An id found among the buttons gets its text and enabled state,
// one found among the labels only the enabled state, and an id in neither map is passed over.
void COptConfigDlg::FillButtons() {
  gMachineModel = PageState.Model();
  for (const TConfigControl& c : ConfigPageControls(PageState)) {
    if (auto b = Buttons.find(c.Id); b != Buttons.end()) {
      b->second->SetText(QString::fromStdString(c.Text));
      b->second->setEnabled(c.Enabled);
    } else if (auto l = Labels.find(c.Id); l != Labels.end()) {
      l->second->setEnabled(c.Enabled);
    }
  }
}

// Runs the menu just inside the button's top left corner and waits for it. A menu closed without a
// pick gives nullopt rather than a number, so 0 and negative values stay usable as item values.
std::optional<int> COptConfigDlg::ChoosePopup(int button, const std::vector<TPopupItem>& items) {
  QMenu menu(this);
  menu.setObjectName("ConfigMenu");
  for (const TPopupItem& item : items) {
    QAction* a = menu.addAction(QString::fromStdString(item.Text));
    a->setData(item.Value);
    a->setCheckable(true);
    a->setChecked(item.Checked);
  }
  QWidget* b = Buttons[button];
  QAction* chosen = menu.exec(b->mapToGlobal(QPoint(kPopupOffset, kPopupOffset)));
  if (!chosen) return std::nullopt;
  return chosen->data().toInt();
}

// The rows are refilled before the message opens, so the page behind it is already up to date.
bool COptConfigDlg::RefuseOnBoardK(int button) {
  if (!PageState.RefusedOnBoardK(button)) return false;
  FillButtons();
  ErrorWinId(kPageNotForK, STR_CAPTION_WARNING);
  return true;
}

void COptConfigDlg::OnBoard() {
  // A menu closed without a pick leaves PageState as it is.
  if (const auto v = ChoosePopup(IDC_CFG_BOARD, BoardMenu(PageState))) PageState.ChooseBoard(*v);
  FillButtons();
}

void COptConfigDlg::OnModel() {
  if (const auto v = ChoosePopup(IDC_CFG_MODEL, ModelMenu(PageState))) PageState.ChooseModel(*v);
  FillButtons();
}

void COptConfigDlg::OnPower() {
  if (const auto v = ChoosePopup(IDC_CFG_POWER, PowerMenu(PageState))) PageState.ChoosePower(*v);
  FillButtons();
}

void COptConfigDlg::ChooseStep(int axis) {
  const auto v = ChoosePopup(IDC_CFG_STEP_X + axis, StepMenu(PageState, axis));
  // The "keep" item is treated like a closed menu: the step stays, and nothing is refilled.
  if (!v || *v == STEP_ITEM_KEEP) return;
  if (*v == STEP_ITEM_OTHER) {
    CMDriveStepDlg dlg(this, PageState.Rec(), axis);
    if (dlg.exec() != QDialog::Accepted) return;
    // On its OK the dialog has already put the step into the page's record; the call here passes
    // the same value through PageState as a choice, as for a step picked from the menu.
    PageState.ChooseStep(axis, dlg.Value());
  } else {
    PageState.ChooseStep(axis, *v);
  }
  FillButtons();
}

void COptConfigDlg::ChooseDivider(int axis) {
  const auto v = ChoosePopup(IDC_CFG_DIV_X + axis, DividerMenu(PageState, axis));
  if (v) PageState.ChooseDivider(axis, *v);
  FillButtons();
}

void COptConfigDlg::OnDrives() {
  if (PageState.RefusedOnBoardK(IDC_CFG_DRIVES)) {
    ErrorWinId(kPageNotForK, STR_CAPTION_WARNING);
    return;
  }
  const auto v = ChoosePopup(IDC_CFG_DRIVES, DriveTypeMenu(PageState));
  if (!v) return;
  if (*v == kUserDefinedDrives) {
    // The motor drive page edits the page's record and gives it back on its OK.
    COptMotorDlg motor(Options, PageState.Rec());
    // The motor page works on the record directly and not through a Choose method, so PageState
    // has to be told that the drives changed.
    if (motor.exec() == QDialog::Accepted) PageState.DrivesEdited();
  } else {
    PageState.ChooseDriveType(*v);
  }
  FillButtons();
}

void COptConfigDlg::OnDriveA() {
  const auto v = ChoosePopup(IDC_CFG_DRIVE_A, YesNoMenu(PageState.Rec().IsDriveA != 0));
  if (!v) return;
  // Menu value 1 means yes; another value means no.
  PageState.ChooseDriveA(*v == 1);
  FillButtons();
  if (PageState.Rec().DriveIC != 1) ErrorWinId(kPageDriveAOn, STR_CAPTION_WARNING);
}

void COptConfigDlg::OnLaserSensor() {
  // The board is checked before the menu, so no choice is offered that would then be refused.
  if (RefuseOnBoardK(IDC_CFG_LASER_SENSOR)) return;
  const auto v = ChoosePopup(IDC_CFG_LASER_SENSOR, YesNoMenu(PageState.Rec().IsLaserScan != 0));
  if (v) PageState.ChooseLaserSensor(*v == 1);
  FillButtons();
}

void COptConfigDlg::OnLaserType() {
  const auto v = ChoosePopup(IDC_CFG_LASER_TYPE, LaserTypeMenu(PageState));
  if (v) PageState.ChooseLaserType(*v);
  FillButtons();
}

void COptConfigDlg::OnToolSensor() {
  if (RefuseOnBoardK(IDC_CFG_TOOL_SENSOR)) return;
  const auto v = ChoosePopup(IDC_CFG_TOOL_SENSOR, ToolSensorMenu(PageState));
  if (v) PageState.ChooseToolSensor(*v);
  FillButtons();
}

// The cases are tested in order: a board that refuses the choice, a record without inverter
// models, then the menu. The second opens no menu, since there is no model to list.
void COptConfigDlg::OnInverter() {
  if (RefuseOnBoardK(IDC_CFG_INVERTER)) return;
  if (PageState.Rec().NInvModel <= 0) {
    // "off" is the one choice left: an inverter owed is settled by it.
    PageState.ChooseInverter(-1);
    FillButtons();
    ErrorWinId(kNoInverters, STR_CAPTION_WARNING);
    return;
  }
  const auto v = ChoosePopup(IDC_CFG_INVERTER, InverterMenu(PageState));
  if (v) PageState.ChooseInverter(*v);
  FillButtons();
}

bool COptConfigDlg::ReadMachineSetup() {
  TOptions& rec = PageState.Rec();
  // The port goes into the page's record because the port check and the setup read both work from
  // that record. If the check fails, nothing is read and the rows stay as they were.
  rec.MxPort = Port;
  if (!CheckMxPort(false, &rec)) return false;
  TSetupReadHooks hooks;
  // The board and drive the read finds go through PageState instead of straight into the record;
  // Refill lets the read update the rows while it is still running.
  hooks.TakeBoard = [this](int board, int drive) { PageState.TakeMachineBoard(board, drive); };
  hooks.Refill = [this] { FillButtons(); };
  const bool read = ReadSetupInto(rec, rec.TimeRsErr, hooks);
  // Done after a failed read too, so that the rows match the record whatever the read left in it.
  FillButtons();
  return read;
}

void COptConfigDlg::accept() {
  // FirstOwedChoice gives the button id of a choice not made yet, or 0 when none is left. The id
  // must be one of the rows, as the focus goes to its button.
  if (const int owed = PageState.FirstOwedChoice()) {
    ErrorWinId(kOwedChoice, STR_CAPTION_ERROR);
    Buttons[owed]->setFocus();
    return;
  }
  {
    // A machine command may read the edit copy meanwhile.
    std::lock_guard lock(gWorkThread.WorkLock);
    // Only the machine fields are written, so the page's copy does not replace the rest of
    // XOptionsEdit.
    PageState.WriteMachineFields(XOptionsEdit);
  }
  gMachineModel = PageState.Model();
  QDialog::accept();
}
