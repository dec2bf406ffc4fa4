/*
 * Shows the workpiece zero point with the previous one and offers the actions on it. Setting,
 * editing, restoring and exiting pass the same State to the WpzDlg functions, and the first three
 * then call FillTexts to show the outcome. The two moves are not made here: the dialog ends with
 * their id and leaves them to the caller. Editing opens CDlgRefChange on top, which sends its
 * three texts through one check and closes on OK only when that succeeds.
 */
#include "work/ui/wpz_ref_dlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "common/config/ini_state.h"
#include "common/frame/number_stepping.h"
#include "common/frame/ui_services.h"
#include "common/ui/dialog_texts.h"
#include "common/ui/lst_edit.h"
#include "common/ui/numbered_widget.h"
#include "work/frame/work_frame.h"
#include "work/wpz/wpz_change.h"

namespace {

// Both dialogs use the axis ids: REF_X, REF_Y and REF_Z name labels in the first and edit fields
// in the second.
enum : int {
  REF_GROUP = 1232,
  REF_X_LABEL = 1234,
  REF_Y_LABEL = 1236,
  REF_Z_LABEL = 1238,
  REF_X = 1241,
  REF_Y = 1243,
  REF_Z = 1244,
  REF_PREV = 1247,
  REF_EDIT = 1249,
  REF_SET_CURRENT = 1269,
  REF_RESTORE = 1272,
  REF_EXIT = IDOK,
  // "Change coordinates" lies this far right of and below "Workpiece zero point".
  CHANGE_OFFSET_X = 130,
  CHANGE_OFFSET_Y = 10
};

// The three tables share one index, 0 for X, 1 for Y and 2 for Z, and have to stay in the same
// order.
constexpr int kAxisLabels[3] = {REF_X_LABEL, REF_Y_LABEL, REF_Z_LABEL};
constexpr int kAxisValues[3] = {REF_X, REF_Y, REF_Z};
const char* const kAxisTexts[3] = {"X =", "Y =", "Z ="};

QPushButton* AddButton(QWidget* dialog, QLayout* layout, int id, const char* text) {
  auto* b = Numbered(new QPushButton(text, dialog), id);
  // Without this a focused button would take Enter for itself; so Enter stays with Exit, the
  // default button.
  b->setAutoDefault(false);
  layout->addWidget(b);
  return b;
}

}  // namespace

CDlgRef::CDlgRef(QWidget* parent) : QDialog(parent) {
  setObjectName("213");
  setWindowTitle("Workpiece zero point");
  AppendUnitsToTitle(this);
  auto* layout = new QVBoxLayout(this);
  auto* group = Numbered(new QGroupBox("Coordinates, mm", this), REF_GROUP);
  auto* grid = new QGridLayout(group);
  for (int axis = 0; axis < 3; ++axis) {
    grid->addWidget(Numbered(new QLabel(kAxisTexts[axis], group), kAxisLabels[axis]), axis, 0);
    grid->addWidget(Numbered(new QLabel(group), kAxisValues[axis]), axis, 1);
  }
  layout->addWidget(group);
  auto* prevGroup = new QGroupBox("Previous workpiece zero", this);
  auto* prevLayout = new QVBoxLayout(prevGroup);
  prevLayout->addWidget(Numbered(new QLabel(prevGroup), REF_PREV));
  layout->addWidget(prevGroup);

  auto* buttons = new QVBoxLayout;
  auto* moveWpz = AddButton(this, buttons, WPZ_DLG_MOVE_WPZ, "Move to WP zero point (F5)");
  auto* setCurrent = AddButton(this, buttons, REF_SET_CURRENT, "Set current position to WPZ");
  auto* edit = AddButton(this, buttons, REF_EDIT, "Edit WP zero point...");
  auto* restore = AddButton(this, buttons, REF_RESTORE, "Restore...");
  auto* moveRef = AddButton(this, buttons, WPZ_DLG_MOVE_REF, "Move to machine reference (F4)");
  auto* exitButton = AddButton(this, buttons, REF_EXIT, "Exit");
  exitButton->setDefault(true);
  layout->addLayout(buttons);

  // The keys end the dialog whichever of its controls has the focus, also in relative
  // coordinates, where the reference button is off.
  auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
  auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
  f5->setContext(Qt::WidgetWithChildrenShortcut);
  f4->setContext(Qt::WidgetWithChildrenShortcut);
  connect(f5, &QShortcut::activated, this, [this] { done(WPZ_DLG_MOVE_WPZ); });
  connect(f4, &QShortcut::activated, this, [this] { done(WPZ_DLG_MOVE_REF); });
  connect(moveWpz, &QPushButton::clicked, this, [this] { done(WPZ_DLG_MOVE_WPZ); });
  connect(moveRef, &QPushButton::clicked, this, [this] { done(WPZ_DLG_MOVE_REF); });
  connect(setCurrent, &QPushButton::clicked, this, &CDlgRef::OnSetCurrent);
  connect(edit, &QPushButton::clicked, this, &CDlgRef::OnEdit);
  connect(restore, &QPushButton::clicked, this, &CDlgRef::OnRestore);
  connect(exitButton, &QPushButton::clicked, this, &CDlgRef::OnExit);

  // Finds the labels by their ids, so it has to come after all of them are created.
  FillTexts();
  // Read once, when the dialog opens. Relative coordinates switch off the reference move, editing
  // and restoring, while the other three buttons stay usable.
  const bool relative = MakeWpzDlgTexts().Relative;
  moveRef->setEnabled(!relative);
  edit->setEnabled(!relative);
  restore->setEnabled(!relative);
}

int CDlgRef::Run() { return exec(); }

// Takes a new set of texts on each call, so it has to run after each action that may change the
// zero point.
void CDlgRef::FillTexts() {
  const TWpzDlgTexts t = MakeWpzDlgTexts();
  SetDlgItemTextIfChanged(this, REF_X, QString::fromStdString(t.X));
  SetDlgItemTextIfChanged(this, REF_Y, QString::fromStdString(t.Y));
  SetDlgItemTextIfChanged(this, REF_Z, QString::fromStdString(t.Z));
  SetDlgItemTextIfChanged(this, REF_PREV, QString::fromStdString(t.Prev));
  // The Z caption and its value are enabled or greyed together.
  for (int id : {REF_Z_LABEL, REF_Z})
    if (auto* w = findChild<QWidget*>(QString::number(id))) w->setEnabled(t.ZEnabled);
}

// The texts are refreshed before the result is looked at. Zero keeps the dialog open; another
// value ends it and becomes the answer of Run().
void CDlgRef::OnSetCurrent() {
  const int result = WpzDlgSetCurrent(State);
  FillTexts();
  if (result) done(result);
}

void CDlgRef::OnEdit() {
  // Copied before the edit dialog opens, because WpzDlgEdited needs the zero point from before the
  // change. After Cancel it is not called.
  const TWpz before = WorkFrame().GetWZero();
  CDlgRefChange change(this);
  if (change.Run() == IDOK) WpzDlgEdited(State, before);
  FillTexts();
}

void CDlgRef::OnRestore() {
  WpzDlgRestore(State);
  FillTexts();
}

// Escape and closing the window end with IDCANCEL and do not pass through WpzDlgExit(), unlike the
// Exit button.
void CDlgRef::reject() { done(IDCANCEL); }

void CDlgRef::OnExit() {
  WpzDlgExit(State);
  done(IDOK);
}

// Takes limits, step, text and enabled state of each axis from MakeWpzChangeFields(), whose
// entries must be in the order X, Y, Z. The parent has to be valid, as its frame gives the
// position.
CDlgRefChange::CDlgRefChange(CDlgRef* parent) : QDialog(parent) {
  setObjectName("218");
  setWindowTitle("Change coordinates");
  AppendUnitsToTitle(this);
  auto* layout = new QVBoxLayout(this);
  auto* group = Numbered(new QGroupBox("Coordinates. mm", this), REF_GROUP);
  auto* grid = new QGridLayout(group);
  const std::array<TWpzChangeField, 3> fields = MakeWpzChangeFields();
  for (int axis = 0; axis < 3; ++axis) {
    const TWpzChangeField& f = fields[static_cast<size_t>(axis)];
    grid->addWidget(Numbered(new QLabel(kAxisTexts[axis], group), kAxisLabels[axis]), axis, 0);
    auto* e = Numbered(new CLstEdit(group), kAxisValues[axis]);
    e->SetParams(NUMEDIT_STEP_KEYS, f.Min, f.Max, f.Step, f.Step, "%.3lf");
    e->setText(QString::fromStdString(f.Text));
    e->setEnabled(f.Enabled);
    grid->addWidget(e, axis, 1);
    // The grid's group box owns the field; this pointer is kept so that OnOk can read it and set
    // the focus.
    Edits[static_cast<size_t>(axis)] = e;
  }
  layout->addWidget(group);
  auto* buttons = new QHBoxLayout;
  auto* ok = Numbered(new QPushButton("OK", this), IDOK);
  ok->setDefault(true);
  auto* cancel = Numbered(new QPushButton("Cancel", this), IDCANCEL);
  cancel->setAutoDefault(false);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &CDlgRefChange::OnOk);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Counted from the corner of the parent's frame, title bar included: a parent at (200, 100) puts
  // this dialog at (330, 110).
  move(parent->frameGeometry().topLeft() + QPoint(CHANGE_OFFSET_X, CHANGE_OFFSET_Y));
}

int CDlgRefChange::Run() { return exec() == IDOK ? IDOK : IDCANCEL; }

// The texts go to WpzChangeOk unparsed, in axis order. If it does not report Done, the dialog
// stays open with the entries as typed.
void CDlgRefChange::OnOk() {
  std::array<std::string, 3> texts;
  for (size_t i = 0; i < 3; ++i) texts[i] = Edits[i]->text().toStdString();
  const TWpzChangeResult r = WpzChangeOk(texts);
  if (r.Done) {
    done(IDOK);
    return;
  }
  // Focus is an axis index, so 1 puts the cursor into Y; a negative value leaves the focus where
  // it is.
  if (r.Focus >= 0) Edits[static_cast<size_t>(r.Focus)]->setFocus();
}

int RunWpzDlg(QWidget* parent) {
  CDlgRef dlg(parent);
  PlaceDialogOnFrame(&dlg, parent);
  // The result is passed on unchanged: IDOK, IDCANCEL, one of the two move ids, or the value that
  // WpzDlgSetCurrent returned.
  return dlg.Run();
}
