#include "toolpath/model/toolpath.h"

// Records appended per flush of the command and snapshot files.
constexpr int kWriteBuffer = 16384;

// The arrays keep their defaults: a 128 MiB window with the record asked for a quarter in, on
// page boundaries. The other fields start as Reset leaves them without a main frame; Reset
// itself reads the options, which may not be made yet while globals are constructed.
TToolpath::TToolpath()
    : FastPlungeZ(G_NONE),
      States(kWriteBuffer),
      Cmds(kWriteBuffer),
      SurfCmds(kWriteBuffer),
      ActiveList(&Cmds) {}

// The working files go with the toolpath, the ones kept for the next read as well; the rest frees
// itself.
TToolpath::~TToolpath() {
  States.CloseDelete();
  Cmds.CloseDelete();
  States.DeleteWrittenOver();
  Cmds.DeleteWrittenOver();
  SurfCmds.CloseDelete();
}

TToolpath gToolpath;

void TToolpath::RenewStepDivsNow() {
  for (int i = 0; i < 3; ++i) {
    if (StepDiv[i].D != Step[i]) StepDiv[i].Set(Step[i]);
  }
}
