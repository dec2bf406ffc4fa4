#pragma once
// The row of OK, Cancel and Reset that settings dialogs end with: OK is the default button,
// Enter never presses Reset; OK accepts the dialog, Cancel rejects it, Reset calls back.

#include <QBoxLayout>
#include <QDialog>
#include <functional>

void AddOkCancelResetRow(QDialog* dialog, QBoxLayout* layout, int resetId,
                         const std::function<void()>& onReset);
