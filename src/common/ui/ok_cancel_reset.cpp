/*
 * Builds the button row that closes a dialog; the variant with Reset extends the row the plain one
 * returns. The dialog owns the buttons and the given layout owns the row, so callers delete
 * neither.
 */
#include "common/ui/ok_cancel_reset.h"

#include <QPushButton>

#include "common/frame/ui_services.h"
#include "common/ui/numbered_widget.h"

QHBoxLayout* AddOkCancelRow(QDialog* dialog, QBoxLayout* layout) {
  auto* buttons = new QHBoxLayout;
  auto* ok = Numbered(new QPushButton("OK", dialog), IDOK);
  auto* cancel = Numbered(new QPushButton("Cancel", dialog), IDCANCEL);
  ok->setDefault(true);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  return buttons;
}

void AddOkCancelResetRow(QDialog* dialog, QBoxLayout* layout, int resetId,
                         const std::function<void()>& onReset) {
  QHBoxLayout* buttons = AddOkCancelRow(dialog, layout);
  auto* reset = Numbered(new QPushButton("Reset", dialog), resetId);
  // Push buttons in a dialog are auto-default, so a focused Reset would otherwise take Enter from
  // OK.
  reset->setAutoDefault(false);
  buttons->addWidget(reset);
  QObject::connect(reset, &QPushButton::clicked, dialog, onReset);
}
