/*
 * Runs the general page modally and returns true however it was closed.
 */
#include "options/ui/opt_general_page.h"
#include "options/ui/opt_page_table.h"

bool OpenGeneralPage(CDlgOptions& dlg) {
  CDlgOptVorblen page(dlg);
  page.exec();
  return true;
}
