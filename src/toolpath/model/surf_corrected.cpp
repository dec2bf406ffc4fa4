#include "toolpath/model/toolpath.h"

void TToolpath::SetSurfCorrected(bool on) {
  if (on == !IsPrimaryListActive() || Cmds.Count() == 0) return;
  if (on) {
    // A list closed since (a new read, a closed grid) keeps its count but reads nothing.
    if (!SurfCmds.Raw().IsReadMode() || SurfCmds.Count() == 0) return;
    ActiveList = &SurfCmds;
  } else {
    ActiveList = &Cmds;
  }
  UpdateLineRange();
}
