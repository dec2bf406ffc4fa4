/*
 * Warns that the tool is away from the workpiece zero point and returns the operator's choice as a
 * button id. The buttons end the dialog with their ids, while the check box works apart from them:
 * it changes the option at the click, so Cancel does not undo it.
 */
#include "work/ui/mill_wzero_start_warn_dlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/ui/dialog_texts.h"
#include "common/ui/numbered_widget.h"

namespace {

constexpr int kWZeroTemplate = 453, kWZeroDoNotShow = 1495;
constexpr int kWZeroStart = 6, kWZeroMove = 1250, kWZeroCancel = 2;
// Below the middle of the main window, so that the tool position shown there stays visible.
constexpr int kWZeroDropPx = 100;

}  // namespace

CDlgMillWZeroStartWarn::CDlgMillWZeroStartWarn(QWidget* parent) : QDialog(parent) {
  setObjectName(QString::number(kWZeroTemplate));
  setWindowTitle(LoadQStr(STR_CAPTION_WARNING));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(
      "Tool is not located in Workpiece Zero Point now.\n\nPress \"Start\" button to start "
      "milling from tool current position.\n\nPress \"Move to WP zero\" to start from previous "
      "Workpiece Zero Point.",
      this);
  text->setWordWrap(true);
  layout->addWidget(text);
  auto* box = Numbered(new QCheckBox("Do not show this message again", this), kWZeroDoNotShow);
  // The box is the inverse of the option: a nonzero option shows it unchecked, 0 shows it checked.
  box->setChecked(!XOptions.IsShowWarnMillWpz);
  // clicked comes only from the user, not from setChecked, so the line above does not flip the
  // option.
  connect(box, &QCheckBox::clicked, this,
          [] { XOptions.IsShowWarnMillWpz = XOptions.IsShowWarnMillWpz ? 0 : 1; });
  layout->addWidget(box);
  auto* row = new QHBoxLayout;
  const struct {
    int Id;
    const char* Text;
  } buttons[] = {{kWZeroStart, "Start"}, {kWZeroMove, "Move to WP zero"}, {kWZeroCancel, "Cancel"}};
  for (const auto& b : buttons) {
    QPushButton* button = Numbered(new QPushButton(b.Text, this), b.Id);
    const int id = b.Id;
    connect(button, &QPushButton::clicked, this, [this, id] { done(id); });
    // Cancel is the default button, so Enter pressed while the check box has the focus ends with 2
    // instead of starting the mill.
    button->setDefault(id == kWZeroCancel);
    row->addWidget(button);
  }
  layout->addLayout(row);
}

void CDlgMillWZeroStartWarn::reject() { done(kWZeroCancel); }

int RunMillWZeroStartWarn(QWidget* parent) {
  CDlgMillWZeroStartWarn dlg(parent);
  PlaceDialogOnFrame(&dlg, parent);
  // The shift starts from the position PlaceDialogOnFrame has just set, so it must follow that
  // call: y 300 becomes 400.
  dlg.move(dlg.pos() + QPoint(0, kWZeroDropPx));
  const int answer = dlg.exec();
  return answer == kWZeroStart || answer == kWZeroMove ? answer : kWZeroCancel;
}
