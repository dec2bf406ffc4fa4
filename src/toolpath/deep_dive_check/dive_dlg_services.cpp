/*
 * Serves the installed dialogs through one pointer, or a static object that cancels while it is
 * null; the pointer is not owned, so the installer keeps its object alive.
 */
#include "toolpath/deep_dive_check/dive_dlg_services.h"

#include "common/frame/ui_services.h"

namespace {

class TCancelledDeepDiveDlgs final : public IDeepDiveDlgs {
 public:
  bool RunZLim(TOptions&) override { return false; }
  int RunZLimResult(const TDiveSummary&) override { return IDCANCEL; }
};

IDeepDiveDlgs* gDeepDiveDlgs = nullptr;

}  // namespace

IDeepDiveDlgs& DeepDiveDlgs() {
  static TCancelledDeepDiveDlgs cancelled;
  return gDeepDiveDlgs ? *gDeepDiveDlgs : cancelled;
}

void SetDeepDiveDlgs(IDeepDiveDlgs* dlgs) { gDeepDiveDlgs = dlgs; }
