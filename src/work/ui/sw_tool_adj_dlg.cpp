/*
 * Asks the operator what to do after a tool measurement and turns each way of ending the question
 * into one of three answers. RunSwToolAdjDlg makes the texts from the measured numbers, builds the
 * dialog around them and runs it. The buttons end it through done() with their own ids, so exec()
 * returns the pressed button directly. The adjust button has one more step in between, a
 * confirmation that can send the operator back to the open dialog.
 */
#include "work/ui/sw_tool_adj_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/dialog_texts.h"

namespace {

constexpr int kCancel = 2;

QLabel* AddText(QVBoxLayout* layout, QWidget* parent, int id, const std::string& text) {
  auto* label = new QLabel(QString::fromStdString(text), parent);
  label->setObjectName(QString::number(id));
  label->setWordWrap(true);
  layout->addWidget(label);
  return label;
}

QPushButton* AddButton(QHBoxLayout* row, QWidget* parent, int id, const char* text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::number(id));
  row->addWidget(button);
  return button;
}

}  // namespace

// The texts are read only while the widgets are built and no reference to them is kept, so the
// caller may pass a temporary.
CDlgSwToolAdj::CDlgSwToolAdj(QWidget* parent, const TSwToolAdjTexts& texts) : QDialog(parent) {
  setObjectName(QString::number(SWTOOL_DLG_CAPTION));
  setWindowTitle(QString::fromStdString(texts.Caption));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  AddText(layout, this, SWTOOL_EXPLAIN_TEXT, texts.Explain);
  AddText(layout, this, SWTOOL_DIFF_TEXT, texts.Difference);
  auto* row = new QHBoxLayout;
  QPushButton* first = AddButton(row, this, SWTOOL_FIRST_TOOL, "First tool");
  QPushButton* adjust = AddButton(row, this, SWTOOL_ADJUST_TOOL, "Adjust tool");
  QPushButton* cancel = AddButton(row, this, kCancel, "Cancel");
  layout->addLayout(row);
  adjust->setEnabled(texts.AdjustEnabled);
  first->setDefault(true);
  connect(first, &QPushButton::clicked, this, &CDlgSwToolAdj::OnFirstTool);
  connect(adjust, &QPushButton::clicked, this, &CDlgSwToolAdj::OnAdjustTool);
  connect(cancel, &QPushButton::clicked, this, [this] { done(kCancel); });
}

void CDlgSwToolAdj::OnFirstTool() { done(SWTOOL_FIRST_TOOL); }

// When the confirmation returns false, done() is not called: the dialog stays open and another
// button can still be chosen.
void CDlgSwToolAdj::OnAdjustTool() {
  if (ConfirmSwToolAdjust()) done(SWTOOL_ADJUST_TOOL);
}

int RunSwToolAdjDlg(QWidget* parent, int32_t measuredZ, double diffMm) {
  CDlgSwToolAdj dlg(parent, MakeSwToolAdjTexts(measuredZ, diffMm));
  PlaceDialogOnFrame(&dlg, parent);
  // Escape ends in QDialog's own reject(), which gives 0. That is neither tool id, so it becomes 2
  // below.
  const int answer = dlg.exec();
  // Closing the window is the Cancel button.
  return answer == SWTOOL_FIRST_TOOL || answer == SWTOOL_ADJUST_TOOL ? answer : kCancel;
}
