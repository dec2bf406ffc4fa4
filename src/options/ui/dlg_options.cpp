/*
 * Builds the main options page and handles the choices made on it, with XOptionsEdit as the
 * working copy. The constructor creates the controls, starts the copy, adopts the machine's board
 * if asked, fills the page and runs the pages that differ; the timer starts after that, for the
 * flags that need a visible window. Choice handlers change the copy or other controls directly,
 * and a question answered with No puts the combo back. Page buttons go through RunPage, which
 * gathers the main page, opens the page and refreshes what its table row names. WorkLock is held
 * while the worker's results are read and while the board in the copy is changed.
 */
#include "options/ui/dlg_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <cstdio>
#include <mutex>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/motion/step_dividers.h"
#include "common/options/drive_defaults.h"
#include "common/options/drive_kind_defaults.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "common/ui/light_button.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "link/modal/board_question.h"
#include "link/worker/work_thread.h"
#include "options/cfg_check.h"
#include "options/cfg_group_defaults.h"
#include "options/machine_models.h"
#include "options/options_edit.h"
#include "options/step_divider_choice.h"
#include "options/ui/en_warn_dlg.h"
#include "options/ui/opt_page_table.h"

namespace {

constexpr int kOptionsDlgId = 163;
constexpr int kNotAvailableYet = 61001;
constexpr int kAskPowerSource = 263, kAskHoldOff = 502, kDriveAAlwaysOn = 1203;
constexpr int kNotForBoardK = 1219;
constexpr int kTimerMs = 300;

// "Yes" comes first, so index 0 means on and index 1 off, the reverse of the stored flags:
// OnHoldChange pairs index 0 with IsEnableXYZ = 1.
const char* const kYesNo[] = {"Yes", "No"};

// One labelled combo row. Combo serves both as the control's number and as its key in Combos, and
// the order of Items fixes what each index means to the handlers.
struct TComboDef {
  int Label;  // 0: a label without a number
  const char* Caption;
  int Combo;
  std::vector<const char*> Items;
};

QComboBox* MakeCombo(QWidget* parent, int id, const std::vector<const char*>& items) {
  auto* c = Numbered(new QComboBox(parent), id);
  for (const char* item : items) c->addItem(item);
  return c;
}

}  // namespace

CDlgOptions::CDlgOptions(QWidget* parent, int startFlags)
    : QDialog(parent), StartFlags(startFlags) {
  Numbered(this, kOptionsDlgId);
  setWindowTitle("Options");
  setModal(true);
  // This and the machine model are global state; the destructor resets both.
  SetOptionsDlgOpen(true);
  gMachineModel = MM_NONE;
  BuildControls();

  OpeningPwr = XOptions.Pwr;
  BeginOptionsEdit();
  // Taken before the machine's board is adopted, so a board adopted below counts as a difference
  // from the opening state.
  Opening = XOptionsEdit;
  if (StartFlags & OPTDLG_TAKE_BOARD) {
    TWorkThread& w = gWorkThread;
    // Held for this block only: OpenDifferingPages takes the same lock itself further down.
    std::lock_guard lock(w.WorkLock);
    AdoptMachineBoard(XOptionsEdit, w.Link.ReportedBoard, w.Link.ReportedDrive,
                      &w.Results.SetDifWords[0]);
  }
  for (CLightButton* b : Dividers) b->SetFontWeight(400);
  FillPortList();
  for (CLstEdit* e : StepEdits) e->SetParams(NUMEDIT_STEP_KEYS, 0.002, 0.3, 0.0001, 0.001, "%.6lf");
  // The loop gave all three axes an upper limit of 0.3; Z is narrowed to 0.2 here, so this line
  // must come after it.
  StepEdits[AXIS_Z]->SetParams(NUMEDIT_STEP_KEYS, 0.002, 0.2, 0.0001, 0.001, "%.6lf");
  Resume->SetParams(NUMEDIT_STEP_KEYS, 0, 120, 1, 1, "%d");
  FillControls(false);
  // Needs the filled page, because RunPage may read the controls back into the copy through
  // GatherOptions. These pages run inside the constructor, before the dialog itself is shown.
  OpenDifferingPages();
  if (StartFlags & (OPTDLG_ASK_SEND | OPTDLG_CONFIG_PAGE | OPTDLG_TAKE_BOARD)) {
    // It ticks until the dialog is shown; the first tick that finds it shown stops it.
    connect(&Timer, &QTimer::timeout, this, &CDlgOptions::OnTimer);
    Timer.start(kTimerMs);
  }
  // These two come after FillControls, which sets the combos from the copy and would undo them.
  // Setting an index from code does not emit activated, so OnDriveAChange shows no warning here.
  if (StartFlags & OPTDLG_LASER_ON) Combos[IDC_OPT_LASER_ON]->setCurrentIndex(0);
  if (StartFlags & OPTDLG_DRIVE_A_OFF) Combos[IDC_OPT_DRIVE_A]->setCurrentIndex(1);
}

CDlgOptions::~CDlgOptions() {
  Timer.stop();
  gMachineModel = MM_NONE;
  SetOptionsDlgOpen(false);
}

void CDlgOptions::BuildControls() {
  auto* top = new QHBoxLayout(this);
  auto* grid = new QGridLayout;
  top->addLayout(grid);
  int row = 0;

  const char* stepCaptions[3] = {"Step X (mm):", "Step Y (mm):", "Step Z (mm):"};
  // Label and direction numbers are not consecutive and need tables, while the step and divider
  // controls use base + axis. That relies on 1045..1047 and 16..18 staying in X, Y, Z order.
  const int stepLabels[3] = {1032, 1033, 1035};
  const int dirIds[3] = {IDC_OPT_DIR_X, IDC_OPT_DIR_Y, IDC_OPT_DIR_Z};
  for (int axis = 0; axis < 3; ++axis, ++row) {
    Labels[stepLabels[axis]] = Numbered(new QLabel(stepCaptions[axis], this), stepLabels[axis]);
    grid->addWidget(Labels[stepLabels[axis]], row, 0);
    StepEdits[axis] = Numbered(new CLstEdit(this), IDC_OPT_STEP_X + axis);
    grid->addWidget(StepEdits[axis], row, 1);
    Dividers[axis] = Numbered(new CLightButton(this), IDC_OPT_DIV_X + axis);
    Dividers[axis]->setMinimumWidth(56);
    grid->addWidget(Dividers[axis], row, 2);
    Dirs[axis] = Numbered(new QCheckBox(QString("%1+").arg(QChar('X' + axis)), this), dirIds[axis]);
    grid->addWidget(Dirs[axis], row, 3);
    connect(Dividers[axis], &QPushButton::clicked, this, [this, axis] { OnDividerButton(axis); });
    // Unlike activated on the combos, toggled also fires when code changes the box, so the copy
    // follows the box in both cases.
    connect(Dirs[axis], &QCheckBox::toggled, this, [axis](bool on) {
      int TOptions::*dir[3] = {&TOptions::IsDirPlusX, &TOptions::IsDirPlusY, &TOptions::IsDirPlusZ};
      XOptionsEdit.*dir[axis] = on ? 1 : 0;
    });
  }

  Labels[1040] = Numbered(new QLabel("Port:", this), 1040);
  grid->addWidget(Labels[1040], row, 0);
  Combos[IDC_OPT_PORT] = Numbered(new QComboBox(this), IDC_OPT_PORT);
  grid->addWidget(Combos[IDC_OPT_PORT], row++, 1, 1, 3);

  const std::vector<TComboDef> combos = {
      {2089, "Board type:", IDC_OPT_BOARD, {"K31", "K32", "M31", "M32"}},
      {1136, "Power source:", IDC_OPT_POWER, {"24/27V", "36V", "48V"}},
      {1123, "Level sensor:", IDC_OPT_LEVEL, {kYesNo[0], kYesNo[1]}},
      {1115, "End switches:", IDC_OPT_END_SW, {kYesNo[0], kYesNo[1]}},
      {1444, "Machine reference:", IDC_OPT_MREF, {kYesNo[0], kYesNo[1]}},
      {1433, "Hold drives:", IDC_OPT_HOLD, {kYesNo[0], kYesNo[1]}},
      {1441, "Laser engraving:", IDC_OPT_LASER_ON, {kYesNo[0], kYesNo[1]}},
      {1442, "Drive A / Y1:", IDC_OPT_DRIVE_A, {kYesNo[0], kYesNo[1]}},
      {1443, "Laser sensor:", IDC_OPT_LASER_SENSOR, {kYesNo[0], kYesNo[1]}},
      {1096, "Units:", IDC_OPT_UNITS, {"Millimeters", "Inches"}},
      {0, "Language:", IDC_OPT_LANG, {"Default", "English", "Russian"}},
      {1125, "Remote lang:", IDC_OPT_REMOTE_LANG, {"Russian", "English"}},
  };
  for (const TComboDef& d : combos) {
    auto* label = new QLabel(d.Caption, this);
    // A label with number 0 is shown but not entered in Labels, so it cannot be looked up later.
    if (d.Label) Labels[d.Label] = Numbered(label, d.Label);
    grid->addWidget(label, row, 0);
    Combos[d.Combo] = MakeCombo(this, d.Combo, d.Items);
    grid->addWidget(Combos[d.Combo], row++, 1, 1, 2);
    // The sensor type is a read-only label without a combo, so its row is added by hand right
    // below the level sensor.
    if (d.Combo == IDC_OPT_LEVEL) {
      grid->addWidget(new QLabel("Sensor type:", this), row, 0);
      Labels[IDC_OPT_SENSOR_KIND] = Numbered(new QLabel(this), IDC_OPT_SENSOR_KIND);
      grid->addWidget(Labels[IDC_OPT_SENSOR_KIND], row++, 1);
    }
  }

  grid->addWidget(new QLabel("Move Z up on finish:", this), row, 0);
  ZUp = Numbered(new CLstEdit(this), IDC_OPT_ZUP);
  grid->addWidget(ZUp, row, 1);
  Labels[IDC_OPT_UNIT_LABEL] = Numbered(new QLabel(this), IDC_OPT_UNIT_LABEL);
  grid->addWidget(Labels[IDC_OPT_UNIT_LABEL], row++, 2);
  grid->addWidget(new QLabel("Connection errors resume time:", this), row, 0);
  Resume = Numbered(new CLstEdit(this), IDC_OPT_RESUME);
  grid->addWidget(Resume, row, 1);
  grid->addWidget(new QLabel("sec", this), row++, 2);
  Log = Numbered(new QCheckBox("Write log file", this), IDC_OPT_LOG);
  LogDetail = Numbered(new QCheckBox("Use detailed log", this), IDC_OPT_LOG_DETAIL);
  ComPorts = Numbered(new QCheckBox("Use COM-ports", this), IDC_OPT_COM);
  grid->addWidget(Log, row, 0);
  grid->addWidget(LogDetail, row++, 1, 1, 3);
  grid->addWidget(ComPorts, row++, 0);
  grid->addWidget(new QLabel("Serial number:", this), row, 0);
  MachineId = Numbered(new QPushButton(this), IDC_OPT_MACHINE_ID);
  grid->addWidget(MachineId, row++, 1, 1, 3);

  auto* column = new QVBoxLayout;
  top->addLayout(column);
  const std::vector<std::pair<int, const char*>> buttons = {
      {1, "OK"},
      {2, "Cancel"},
      {IDC_OPT_RESET, "Reset"},
      {IDC_OPT_WRITE, "Write to machine (F5)"},
      {IDC_OPT_READ, "Read settings (F4)"},
      {IDC_OPT_LOAD, "Load..."},
      {IDC_OPT_SAVE, "Save..."},
      {IDC_OPT_CONFIG, "Configuration..."},
      {IDC_OPT_MOTORS, "Motor drives..."},
      {IDC_OPT_VELOCITIES, "Velocities..."},
      {IDC_OPT_IMPACT, "Impact engraving..."},
      {IDC_OPT_LASER, "Laser..."},
      {IDC_OPT_MILLING, "Milling..."},
      {IDC_OPT_SCANNER, "3D scanner..."},
      {IDC_OPT_ZCTL, "More settings..."},
      {IDC_OPT_INVERTER, "Inverter..."},
      {IDC_OPT_GENERAL, "Vorblen settings..."},
      {IDC_OPT_WARNINGS, "Warnings..."}};
  for (const auto& [id, text] : buttons) {
    Buttons[id] = Numbered(new QPushButton(text, this), id);
    // Push buttons in a dialog are auto-default unless told otherwise and would take Enter once
    // focused; only OK keeps that role.
    Buttons[id]->setAutoDefault(id == 1);
    Buttons[id]->setDefault(id == 1);
    column->addWidget(Buttons[id]);
  }
  column->addStretch();

  connect(Buttons[1], &QPushButton::clicked, this, &CDlgOptions::accept);
  connect(Buttons[2], &QPushButton::clicked, this, &CDlgOptions::reject);
  connect(Buttons[IDC_OPT_READ], &QPushButton::clicked, this, &CDlgOptions::OnReadSettings);
  connect(Buttons[IDC_OPT_WRITE], &QPushButton::clicked, this, &CDlgOptions::OnWriteToMachine);
  connect(Buttons[IDC_OPT_WARNINGS], &QPushButton::clicked, this, &CDlgOptions::OnWarnings);
  connect(Buttons[IDC_OPT_CONFIG], &QPushButton::clicked, this, [this] { RunConfigPage(); });
  connect(Buttons[IDC_OPT_LOAD], &QPushButton::clicked, this, &CDlgOptions::OnLoadCfg);
  connect(Buttons[IDC_OPT_SAVE], &QPushButton::clicked, this, &CDlgOptions::OnSaveCfg);
  connect(Buttons[IDC_OPT_RESET], &QPushButton::clicked, this, &CDlgOptions::OnReset);
  for (const TOptPageEntry& page : OptPageTable()) {
    // The lambda keeps a pointer to the table row, so the table must outlive the dialog. Each
    // page's Button must also be in the list above, as the map would otherwise yield a null
    // button.
    const TOptPageEntry* row = &page;
    connect(Buttons[page.Button], &QPushButton::clicked, this, [this, row] { RunPage(*row); });
  }
  MachineId->setEnabled(false);

  connect(Log, &QCheckBox::toggled, LogDetail, &QWidget::setEnabled);
  // clicked is not emitted by setChecked, so the handler runs for the user's click and not when
  // the box is set from code.
  connect(ComPorts, &QCheckBox::clicked, this, &CDlgOptions::OnComPorts);
  // Only the user's choices run the handlers; filling the page runs none.
  auto onChoice = [this](int id, void (CDlgOptions::*handler)(int)) {
    connect(Combos[id], &QComboBox::activated, this, handler);
  };
  onChoice(IDC_OPT_POWER, &CDlgOptions::OnPowerChange);
  onChoice(IDC_OPT_BOARD, &CDlgOptions::OnBoardChange);
  onChoice(IDC_OPT_HOLD, &CDlgOptions::OnHoldChange);
  onChoice(IDC_OPT_DRIVE_A, &CDlgOptions::OnDriveAChange);
  onChoice(IDC_OPT_LASER_SENSOR, &CDlgOptions::OnLaserSensorChange);
  // Both combos share one handler, which looks only at the end switch combo and ignores the index
  // passed by the signal.
  for (int id : {IDC_OPT_LEVEL, IDC_OPT_END_SW})
    connect(Combos[id], &QComboBox::activated, this, &CDlgOptions::OnEndSwitchChange);
  connect(Combos[IDC_OPT_UNITS], &QComboBox::activated, this, [this] { UpdateUnits(true); });

  // F4 and F5 act wherever the focus is inside the dialog.
  auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
  // Without this context the shortcut would be active for the whole window rather than tied to
  // focus in this dialog and its children.
  f4->setContext(Qt::WidgetWithChildrenShortcut);
  connect(f4, &QShortcut::activated, this, &CDlgOptions::OnReadSettings);
  auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
  f5->setContext(Qt::WidgetWithChildrenShortcut);
  connect(f5, &QShortcut::activated, this, &CDlgOptions::OnWriteToMachine);
}

void CDlgOptions::NotBuilt(QPushButton* button) {
  // The ampersand marks the keyboard mnemonic and must not appear in the status text.
  const std::string caption = button->text().remove('&').toStdString();
  char text[512];
  // The loaded string is the format itself, so it may hold at most one %s and no other
  // conversions. Text beyond 511 characters is cut.
  std::snprintf(text, sizeof text, LoadStr(kNotAvailableYet).c_str(), caption.c_str());
  Ui().SetStatusText(text);
}

void CDlgOptions::RunPage(const TOptPageEntry& page) {
  // A refused field on the main page keeps the option page from opening. Rows with no groups skip
  // this step and open whatever the main page holds.
  if (page.Groups && !GatherOptions(false, page.Groups)) return;
  // False from Open means that the page is not available, and then the status bar names its
  // button.
  if (!page.Open(*this)) {
    NotBuilt(Buttons[page.Button]);
    return;
  }
  switch (page.After) {
    case PAGE_AFTER_NOTHING: break;
    case PAGE_AFTER_FILL: FillControls(false); break;
    case PAGE_AFTER_REPAINT: update(); break;
    case PAGE_AFTER_SENSOR_KIND: ShowSensorType(); break;
    case PAGE_AFTER_BUTTONS: UpdateButtonTexts(); break;
  }
}

void CDlgOptions::OpenDifferingPages() {
  std::array<int32_t, N_SETDIF_WORDS> words{};
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    // Copied so that the lock is released before any page runs; a modal page would otherwise hold
    // it for as long as the user keeps the page open.
    words = gWorkThread.Results.SetDifWords;
  }
  for (const TOptPageEntry& page : OptPageTable()) {
    // The range tests must come before the index. A row with a negative DifWord has no difference
    // word and is not opened here.
    if (page.DifWord >= 0 && page.DifWord < N_SETDIF_WORDS &&
        words[static_cast<size_t>(page.DifWord)] != 0)
      RunPage(page);
  }
}

void CDlgOptions::OnWarnings() {
  CDlgEnWarn dlg(this);
  dlg.exec();
}

void CDlgOptions::OnDividerButton(int axis) {
  int board = 0, drive = 0;
  BoardIndexToIc(Combos[IDC_OPT_BOARD]->currentIndex(), board, drive);
  const int steps[3] = {XOptionsEdit.StepX, XOptionsEdit.StepY, XOptionsEdit.StepZ};
  // The highest divider code allowed for this axis with the board shown in the combo and the step
  // now in the copy.
  const int n = MaxDividerCode(axis, board, drive, steps[axis], std::nullopt);
  const int current = GetAxisNibble(XOptionsEdit.HStep, axis);
  QMenu menu(this);
  menu.setObjectName("DividerMenu");
  for (int code = 0; code < N_DIVIDER_CHOICES; ++code) {
    // A scratch word holding only this axis's code lets DividerText name each choice without
    // touching HStep.
    int word = 0;
    SetAxisNibble(word, axis, code);
    QAction* a = menu.addAction(QString::fromStdString(DividerText(axis, word)));
    a->setData(code);
    a->setCheckable(true);
    a->setChecked(code == current);
    // Code 0 is listed but cannot be chosen. With n = 3, for example, codes 1 to 3 are enabled and
    // the higher ones are greyed.
    a->setEnabled(code != 0 && code <= n);
  }
  const QPoint at =
      Dividers[axis]->mapToGlobal(Dividers[axis]->rect().bottomRight() - QPoint(10, 10));
  QAction* chosen = menu.exec(at);
  // exec returns null when the menu is closed without a choice; the copy and the caption then stay
  // as they were.
  if (!chosen) return;
  ApplyMainDividerChoice(XOptionsEdit, axis, chosen->data().toInt());
  // The caption is rebuilt from HStep after the change, so it shows what the copy now holds.
  Dividers[axis]->SetText(QString::fromStdString(DividerText(axis, XOptionsEdit.HStep)));
}

void CDlgOptions::OnPowerChange(int index) {
  // activated also fires when the current item is picked again; this avoids a needless question
  // and a reset of the drive defaults.
  if (index == XOptionsEdit.Pwr) return;
  if (YesNoDialogId(kAskPowerSource, STR_CAPTION_WARNING, MB_YESNO) == IDYES) {
    XOptionsEdit.Pwr = index;
    SetDriveTypeDefaults(index, XOptionsEdit);
    return;
  }
  // Answered with No: the combo goes back to the copy's value. This does not emit activated, so
  // the question is not asked twice.
  Combos[IDC_OPT_POWER]->setCurrentIndex(XOptionsEdit.Pwr);
}

void CDlgOptions::OnBoardChange(int index) {
  int board = 0, drive = 0;
  // An index that stands for no board leaves the copy untouched.
  if (!BoardIndexToIc(index, board, drive)) return;
  if (board == XOptionsEdit.BoardIC && drive == XOptionsEdit.DriveIC) return;
  {
    // Board and drive change together under the lock, so a thread that holds it sees either the
    // old pair or the new one, not a mixture.
    std::lock_guard lock(gWorkThread.WorkLock);
    XOptionsEdit.BoardIC = board;
    XOptionsEdit.DriveIC = drive;
  }
  SetDriveDefaultsByBoard(board, drive, XOptionsEdit, true);
  // The new board's defaults have replaced values in the copy, so the page is filled again from
  // it.
  FillControls(false);
}

void CDlgOptions::OnHoldChange(int index) {
  // Only switching the hold off ("No", index 1) with DriveIC 0 needs confirming. The default
  // button is the second, so a bare Enter keeps the drives held.
  if (XOptionsEdit.DriveIC != 0 || index != 1) return;
  if (YesNoDialogId(kAskHoldOff, STR_CAPTION_WARNING, MB_YESNO | MB_DEFBUTTON2) == IDYES) return;
  Combos[IDC_OPT_HOLD]->setCurrentIndex(0);
  XOptionsEdit.IsEnableXYZ = 1;
}

void CDlgOptions::OnDriveAChange(int) {
  // This only warns; the choice stays as the user made it.
  if (XOptionsEdit.DriveIC != 1) ErrorWinId(kDriveAAlwaysOn, STR_CAPTION_WARNING);
}

void CDlgOptions::OnLaserSensorChange(int index) {
  // With BoardIC 0 the sensor cannot be used: whatever was picked, its flags are cleared and the
  // combo is set to "No". Setting index to 1 makes the local value match.
  if (XOptionsEdit.BoardIC == 0) {
    XOptionsEdit.IsLaserScan = 0;
    XOptionsEdit.IsLdLevelLaser = 0;
    XOptionsEdit.IsLdLevelImpact = 0;
    Combos[IDC_OPT_LASER_SENSOR]->setCurrentIndex(1);
    index = 1;
    ErrorWinId(kNotForBoardK, STR_CAPTION_WARNING);
  }
  // Without the laser sensor, levelling by it must be off for both laser and impact engraving.
  if (index == 1) {
    XOptionsEdit.IsLdLevelLaser = 0;
    XOptionsEdit.IsLdLevelImpact = 0;
  }
}

void CDlgOptions::OnEndSwitchChange() {
  // The mode is read from the options in force, not from the edit copy; in milling the machine
  // reference choice is left alone.
  if (XOptions.Mode == MD_MILL) return;
  const bool on = Combos[IDC_OPT_END_SW]->currentIndex() == 0;
  // The machine reference depends on the end switches: without them it is set to "No" and locked.
  // Turning them on unlocks it but does not bring back an earlier "Yes".
  if (!on) Combos[IDC_OPT_MREF]->setCurrentIndex(1);
  Combos[IDC_OPT_MREF]->setEnabled(on);
}

void CDlgOptions::OnComPorts(bool on) {
  // Stored before the port list is rebuilt, so that the rebuild works with the new setting.
  XOptionsEdit.EnableComPorts = on ? 1 : 0;
  FillPortList();
}
