/*
 * Runs the edge scan's parameter dialog modally and copies its values back only when accepted.
 */
#include "work/ui/qt_escan_window.h"

#include "work/ui/escan_param_dlg.h"

bool CQtEScanWindow::RunEScanParamDlg(TEScanValues& values) {
  CDlgEScanParam dialog(Frame, values);
  if (dialog.exec() != QDialog::Accepted) return false;
  values = dialog.Values();
  return true;
}
