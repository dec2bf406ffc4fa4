/*
 * Answers from the worker's flags whether a command runs: IsWorkThreadActive is the base test,
 * IsWorkRunning can widen it by the resume dialog, and IsWorkExecuting narrows it by command,
 * dialogs and controller state.
 */
#include "link/worker/work_queries.h"

#include "common/frame/main_frame.h"
#include "link/worker/work_thread.h"

namespace {

// Without a main frame the dialog counts as closed.
bool IsResumeDialogOpen() { return gMainFrame && gMainFrame->IsResumeDialogOpen(); }

bool IsPauseDialogOpen() { return gMainFrame && gMainFrame->IsPauseDialogOpen(); }

}  // namespace

bool IsWorkThreadActive() {
  // Read the other way round, running could be seen false, the handover happen, and pending then
  // be seen false too.
  const bool pending = gWorkThread.Flags.StartPending;
  return pending || gWorkThread.Flags.WorkRunning;
}

bool IsWorkRunning(bool withResumeDialog) {
  return IsWorkThreadActive() || (withResumeDialog && IsResumeDialogOpen());
}

bool IsWorkExecuting() {
  if (!IsWorkRunning(true)) return false;
  const int mcmd = gWorkThread.Command.MCmd;
  if (mcmd != MCMD_ENGRAVE && mcmd != MCMD_SURF && mcmd != MCMD_VECTOR) return false;
  if (gWorkThread.Handshake.IsRsErrDlgShown || IsPauseDialogOpen() || IsResumeDialogOpen())
    return false;
  if (gWorkThread.Flags.IsShutdown) return false;
  const int hub = gWorkThread.Link.HubState;
  return hub == HS_WAIT || hub == HS_WORK;
}

bool IsServiceMCmd(int mcmd) {
  switch (mcmd) {
    case MCMD_INFO:
    case MCMD_RDSETUP:
    case MCMD_WRSETUP:
    case MCMD_TEST:
    case MCMD_DINFO:
    case MCMD_RKBD: return true;
    default: return false;
  }
}

bool IsContinueActive() {
  return gWorkThread.Command.IsResume_SaveExit || gWorkThread.Command.IsResume_Continue;
}
