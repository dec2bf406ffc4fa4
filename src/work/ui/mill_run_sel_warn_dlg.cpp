/*
 * Asks whether to mill the selection or the whole toolpath and returns the choice as a number.
 * Each button ends the dialog with its own id as the result code, and RunMillRunSelWarn runs the
 * dialog modally and reduces that code to one of the three answers.
 */
#include "work/ui/mill_run_sel_warn_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/texts/caption_ids.h"
#include "common/ui/dialog_texts.h"
#include "common/ui/numbered_widget.h"

namespace {

constexpr int kRunSelTemplate = 457;
constexpr int kRunSelOnly = 6, kRunSelWhole = 7, kRunSelCancel = 2;

}  // namespace

CDlgMillRunSel_Warn::CDlgMillRunSel_Warn(QWidget* parent) : QDialog(parent) {
  setObjectName(QString::number(kRunSelTemplate));
  setWindowTitle(LoadQStr(STR_CAPTION_WARNING));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel("There is a selection in the toolpath. Choose what do you want to mill:", this);
  text->setWordWrap(true);
  layout->addWidget(text);
  auto* row = new QHBoxLayout;
  const struct {
    int Id;
    const char* Text;
  } buttons[] = {{kRunSelOnly, "Selection only"}, {kRunSelWhole, "Whole toolpath"}, {kRunSelCancel, "Cancel"}};
  for (const auto& b : buttons) {
    QPushButton* button = Numbered(new QPushButton(b.Text, this), b.Id);
    const int id = b.Id;
    connect(button, &QPushButton::clicked, this, [this, id] { done(id); });
    row->addWidget(button);
  }
  layout->addLayout(row);
}

// Escape and the close box arrive here; QDialog's own version would end with 0, which is none of
// the button ids.
void CDlgMillRunSel_Warn::reject() { done(kRunSelCancel); }

int RunMillRunSelWarn(QWidget* parent) {
  CDlgMillRunSel_Warn dlg(parent);
  PlaceDialogOnFrame(&dlg, parent);
  const int answer = dlg.exec();
  // Any code other than 6 or 7 counts as Cancel, so a 0 would come back as 2.
  return answer == kRunSelOnly || answer == kRunSelWhole ? answer : kRunSelCancel;
}
