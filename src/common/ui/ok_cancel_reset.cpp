#include "common/ui/ok_cancel_reset.h"

#include <QPushButton>

#include "common/frame/ui_services.h"
#include "common/ui/numbered_widget.h"

void AddOkCancelResetRow(QDialog* dialog, QBoxLayout* layout, int resetId,
                         const std::function<void()>& onReset) {
  auto* buttons = new QHBoxLayout;
  auto* ok = Numbered(new QPushButton("OK", dialog), IDOK);
  auto* cancel = Numbered(new QPushButton("Cancel", dialog), IDCANCEL);
  auto* reset = Numbered(new QPushButton("Reset", dialog), resetId);
  ok->setDefault(true);
  reset->setAutoDefault(false);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(reset);
  layout->addLayout(buttons);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(reset, &QPushButton::clicked, dialog, onReset);
}
