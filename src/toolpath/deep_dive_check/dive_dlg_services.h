#pragma once
// The two dialogs of the deep-dive check as the check and the commands ask them: the window
// installs them; without one (a core used headless) the limits dialog counts as cancelled and
// the result dialog as left with Exit.

#include "common/options/options_record.h"
#include "toolpath/deep_dive_check/dive_summary.h"
#include "toolpath/deep_dive_check/zlim_result.h"

class IDeepDiveDlgs {
 public:
  virtual ~IDeepDiveDlgs() = default;
  // "Deep dive check parameters" on the record: true when OK stored the values into it.
  virtual bool RunZLim(TOptions& edited) = 0;
  // "Depth dives information" over the outcome of a run: IDOK (Fix), IDCANCEL (Exit, Esc or its
  // close box), ZLR_SHOW or ZLR_RECALCULATE.
  virtual int RunZLimResult(const TDiveSummary& summary) = 0;
};

IDeepDiveDlgs& DeepDiveDlgs();
// Installs the dialogs; null puts back the ones that cancel.
void SetDeepDiveDlgs(IDeepDiveDlgs* dlgs);
