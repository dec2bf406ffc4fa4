/*
 * Shows one centred text in a frameless window, and with each new text fits the window to it and
 * places it over the frame again.
 */
#include "work/ui/esc_remote_dlg.h"

#include <QLabel>
#include <QVBoxLayout>

#include "common/ui/dialog_texts.h"
#include "work/dialogs/esc_remote_text.h"

namespace {
constexpr int kTextControl = 1212;
}

CDlgEscRemote::CDlgEscRemote(QWidget* frame)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), Frame(frame) {
  setObjectName("203");
  // With no parent to delete it, the box frees itself when it is closed.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  Text = new QLabel(this);
  Text->setObjectName(QString::number(kTextControl));
  Text->setAlignment(Qt::AlignCenter);
  Text->setMinimumWidth(320);
  layout->addWidget(Text);
}

void CDlgEscRemote::SetTextId(int textId) {
  Id = textId;
  SetDlgItemTextIfChanged(this, kTextControl, QString::fromStdString(FormatEscRemoteText(textId)));
  adjustSize();
  PlaceDialogOnFrame(this, Frame);
}
