// One check run: the pass index, then the dives on the depth grid.

#include <cstdlib>

#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/deep_dive/dive_errors.h"
#include "toolpath/model/toolpath.h"

TDiveRunResult TDeepDive::Run(TToolpath& tp, const TDiveSettings& settings, TDiveCancel cancel) {
  Reset();
  NameFiles();
  ShowSingle = settings.ShowSingle;
  ShowLinePass = settings.ShowLinePass;
  ShowLink = settings.ShowLink;
  TimeLimited = settings.TimeLimited;
  ZLim = settings.ZLimMkm * 16;
  // The limit in whole cells, rounded down, then one cell deeper: 250 micrometres give ZLim 4000,
  // 4000 / 1600 = 2, threshold -3.
  CellThreshold = -(ZLim / CELL_WIDTH) - 1;
  Cancel = std::move(cancel);
  StartTime = std::chrono::steady_clock::now();

  int ok = 0;
  if (tp.CmdCount() >= DIVE_MAX_CMDS) {
    Fail(DIVE_ERR_TOO_MANY);
  } else if (std::llabs(static_cast<int64_t>(tp.Min[2])) >= DIVE_MAX_Z_MKM) {
    Fail(DIVE_ERR_Z_RANGE);
  } else if (BuildPasses(tp) && MergePasses(tp) && FindLineStep()) {
    // Replaces each pass's Y by its row number, so it must follow FindLineStep, which measures
    // distances between the Y values as found.
    AssignRows();
    ok = settings.PassIndexOnly || (SortPasses() && ClassifyLines(tp) && ModelGrid(tp));
  }
  Cancel = nullptr;
  // Error is tested as well because AssignRows returns nothing. The result is filled before Reset
  // runs.
  TDiveRunResult result{ok && !Error ? 1 : 0, Error};
  if (!result.Ok) {
    Reset();
    return result;
  }
  for (int p = 0; p < PassCount; ++p) {
    TDivePass pass = *GetPass(p);
    pass.CalcZRange(tp);
    *GetPass(p) = pass;
  }
  ShowDives = 1;
  return result;
}
