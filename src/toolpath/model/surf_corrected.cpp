#include "toolpath/model/toolpath.h"

void TToolpath::SetSurfCorrected(bool on) {
  if (on == !IsPrimaryListActive() || Cmds.Count() == 0) return;
  if (on) {
    if (SurfCmds.Count() == 0) return;
    ActiveList = &SurfCmds;
  } else {
    ActiveList = &Cmds;
  }
  UpdateLineRange();
}
