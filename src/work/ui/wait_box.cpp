/*
 * A frameless box with one text, which SetTextId replaces, resizing and placing the box again each
 * time.
 */
#include "work/ui/wait_box.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/ui/dialog_texts.h"
#include "work/dialogs/wait_box_text.h"

namespace {
constexpr int kTextControl = 1212;
}

CDlgWaitBox::CDlgWaitBox(QWidget* frame)
    : QDialog(frame, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName("203");
  // close() deletes the box, so create it with new and drop pointers to it afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  Text = new QLabel(this);
  Text->setObjectName(QString::number(kTextControl));
  Text->setAlignment(Qt::AlignCenter);
  Text->setMinimumWidth(320);
  layout->addWidget(Text);
}

void CDlgWaitBox::SetTextId(int textId) {
  Id = textId;
  SetDlgItemTextIfChanged(this, kTextControl, QString::fromStdString(FormatWaitBoxText(textId)));
  adjustSize();
  PlaceDialogOnFrame(this, parentWidget());
}
