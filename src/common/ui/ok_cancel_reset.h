#pragma once
// The row of OK and Cancel, and Reset in settings dialogs, that dialogs end with: OK is the
// default button, Enter never presses Reset; OK accepts the dialog, Cancel rejects it, Reset
// calls back.

#include <QBoxLayout>
#include <QDialog>
#include <functional>

// The row, added to the layout, for a caller to add further buttons to.
QHBoxLayout* AddOkCancelRow(QDialog* dialog, QBoxLayout* layout);
void AddOkCancelResetRow(QDialog* dialog, QBoxLayout* layout, int resetId,
                         const std::function<void()>& onReset);
