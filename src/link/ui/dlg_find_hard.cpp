/*
 * Shows the state of a TMachineWizard and drives it from the button and a timer. The dialog keeps
 * no machine data itself: after each step it redraws texts and rows from Logic. OnContinue runs a
 * whole step inside the click handler, so Busy shuts out the timer, a second click and closing for
 * that time, while progress calls redraw single rows and carry a stop request back to Logic.
 */
#include "link/ui/dlg_find_hard.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "common/ui/dialog_texts.h"

namespace {

constexpr int kStaticText = 1203;
constexpr int kRefreshMs = 800;
constexpr int kColumnWidths[WZ_COLUMNS] = {70, 300, 100, 150};
constexpr int kColumnHeads[WZ_COLUMNS] = {894, 895, 896, 897};

QString Str(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

CDlgFindHard::CDlgFindHard(QWidget* parent) : QDialog(parent) {
  setObjectName("192");
  setWindowTitle("Scan for machines");
  auto* layout = new QVBoxLayout(this);
  Text = new QLabel(this);
  Text->setObjectName(QString::number(kStaticText));
  Text->setWordWrap(true);
  Text->setMinimumHeight(60);
  layout->addWidget(Text);

  List = new QTreeWidget(this);
  List->setObjectName("MachineList");
  List->setRootIsDecorated(false);
  List->setSelectionMode(QAbstractItemView::NoSelection);
  List->setColumnCount(WZ_COLUMNS);
  QStringList heads;
  for (int id : kColumnHeads) heads << Str(LoadStr(id));
  List->setHeaderLabels(heads);
  for (int c = 0; c < WZ_COLUMNS; ++c) List->setColumnWidth(c, kColumnWidths[c]);
  // The four column widths add up to 620, so all of them fit within this minimum.
  List->setMinimumWidth(640);
  layout->addWidget(List);

  ComCheck = new QCheckBox("Use COM-ports", this);
  ComCheck->setObjectName("1163");
  // The box is set before its signal is connected, so opening the dialog does not write the option
  // back.
  ComCheck->setChecked(XOptions.EnableComPorts != 0);
  layout->addWidget(ComCheck);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  Next = new QPushButton(this);
  Next->setObjectName("1");
  Next->setDefault(true);
  Cancel = new QPushButton("Cancel", this);
  Cancel->setObjectName("2");
  buttons->addWidget(Next);
  buttons->addWidget(Cancel);
  layout->addLayout(buttons);

  connect(Next, &QPushButton::clicked, this, &CDlgFindHard::OnContinue);
  connect(Cancel, &QPushButton::clicked, this, &CDlgFindHard::reject);
  connect(ComCheck, &QCheckBox::toggled, this, &CDlgFindHard::OnComCheck);

  // The first fill is done here, as the timer first fires only after 800 ms.
  Logic.Refresh();
  DrawTexts();
  DrawAllRows();
  Timer = new QTimer(this);
  Timer->setObjectName("107");
  connect(Timer, &QTimer::timeout, this, &CDlgFindHard::OnTimer);
  Timer->start(kRefreshMs);
}

void CDlgFindHard::reject() {
  if (Busy) {
    // The step is still running further up the call stack, so the dialog must stay; the progress
    // callback picks the flag up at its next call.
    StopAsked = true;
    return;
  }
  QDialog::reject();
}

void CDlgFindHard::OnComCheck(bool on) { XOptions.EnableComPorts = on ? 1 : 0; }

void CDlgFindHard::OnTimer() {
  // A refresh in the middle of a step would change the machine list while Logic.Continue works on
  // it.
  if (Busy || !Logic.RefreshesOnTimer()) return;
  Logic.Refresh();
  DrawAllRows();
  DrawTexts();
}

void CDlgFindHard::SetBusy(bool busy) {
  Busy = busy;
  // Cleared on both edges, so a stop request from one step cannot end the next. Calls must come in
  // pairs, since each override cursor set needs one restore.
  StopAsked = false;
  Next->setEnabled(!busy);
  Cancel->setEnabled(!busy);
  if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
  else QApplication::restoreOverrideCursor();
}

void CDlgFindHard::OnContinue() {
  if (Busy) return;
  if (Logic.State() == WZ_DONE) {
    // Set before accept(), which signals the result at once, so ExitChosen() is already right for
    // whoever listens.
    Exit = true;
    accept();
    return;
  }
  SetBusy(true);
  // The state is taken before BeginScan can change it. From WZ_READY the rows found earlier are
  // kept and the step goes straight to Continue.
  const bool scan = Logic.State() != WZ_READY;
  if (scan) {
    Logic.BeginScan();
    DrawTexts();
    DrawAllRows();
  }
  const auto progress = [this](int row) {
    DrawRow(row, false);
    // Input waits while the machines are asked; only Esc (or the window's close) stops.
    const bool esc = Ui().PollEscape();
    // The callback's 0 asks Logic to stop, 1 to go on.
    return esc || StopAsked ? 0 : 1;
  };
  const auto rowDone = [this](int row) { DrawRow(row, false); };
  Logic.Continue(progress, rowDone);
  // Busy has to be cleared before DrawTexts, which keeps the COM box disabled while it is set.
  SetBusy(false);
  DrawTexts();
  DrawAllRows();
}

void CDlgFindHard::DrawTexts() {
  SetDlgItemTextIfChanged(this, kStaticText, Str(Logic.StaticText()));
  Next->setText(Str(LoadStr(Logic.ButtonTextId())));
  ComCheck->setEnabled(Logic.IsComCheckEnabled() && !Busy);
}

void CDlgFindHard::DrawAllRows() {
  // The item count is matched to the machines first, so DrawRow finds an item for every row;
  // surplus items are deleted from the end.
  const int rows = static_cast<int>(Logic.Machines().size());
  while (List->topLevelItemCount() > rows) delete List->takeTopLevelItem(rows);
  while (List->topLevelItemCount() < rows) List->addTopLevelItem(new QTreeWidgetItem);
  for (int r = 0; r < rows; ++r) DrawRow(r, true);
}

void CDlgFindHard::DrawRow(int row, bool whole) {
  QTreeWidgetItem* item = List->topLevelItem(row);
  if (!item) return;
  // A progress redraw leaves column 0 alone. Unchanged cells are skipped to spare needless
  // updates.
  for (int c = whole ? 0 : 1; c < WZ_COLUMNS; ++c) {
    const QString text = Str(Logic.CellText(row, c));
    if (item->text(c) != text) item->setText(c, text);
  }
  List->scrollToItem(item);
  // Painted immediately, because the event loop does not get to run normally during a step and the
  // progress would otherwise show late.
  List->viewport()->repaint();
}
