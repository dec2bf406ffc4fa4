/*
 * Runs the deep-dive check's two dialogs modally over the active window, through one shared object
 * that is handed to the check by address.
 */
#include "toolpath/ui/deep_dive_dlgs.h"

#include <QApplication>

#include "common/ui/dialog_texts.h"
#include "toolpath/deep_dive_check/dive_dlg_services.h"
#include "toolpath/ui/dlg_mill_zlim.h"
#include "toolpath/ui/dlg_mill_zlim_result.h"

namespace {

class CQtDeepDiveDlgs final : public IDeepDiveDlgs {
 public:
  bool RunZLim(TOptions& edited) override {
    CDlgMillZLim dlg(edited, QApplication::activeWindow());
    PlaceDialogOnFrame(&dlg);
    return dlg.exec() == QDialog::Accepted;
  }
  int RunZLimResult(const TDiveSummary& summary) override {
    CDlgMillZLimResult dlg(summary, QApplication::activeWindow());
    PlaceDialogOnFrame(&dlg);
    return dlg.exec();
  }
};

CQtDeepDiveDlgs& QtDeepDiveDlgs() {
  static CQtDeepDiveDlgs dlgs;
  return dlgs;
}

}  // namespace

void InstallDeepDiveDlgs() { SetDeepDiveDlgs(&QtDeepDiveDlgs()); }

// The addresses are compared so that a different implementation set in the meantime stays; this
// relies on QtDeepDiveDlgs giving the same static object at each call.
void UninstallDeepDiveDlgs() {
  if (&DeepDiveDlgs() == &QtDeepDiveDlgs()) SetDeepDiveDlgs(nullptr);
}
