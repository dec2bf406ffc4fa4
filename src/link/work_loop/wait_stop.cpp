#include "link/wire/mx_codes.h"
#include "link/work_loop/wait_steps.h"
#include "link/worker/work_thread.h"

bool ProcessWaitStop(TWaitLocals& l, uint8_t& act, TActData& data) {
  TWorkThread& w = gWorkThread;
  const int mcmd = w.Command.MCmd;
  act = ACT_NULL;
  data = TActData{};
  if (mcmd == MCMD_SWTOOL) {
    act = ACT_STOP;
    return SendAction(act, data) != 0;
  }
  if (mcmd != MCMD_TOUCH && mcmd != MCMD_MGCHECK) return true;
  act = ACT_STOP;
  if (w.Command.IsMgTestCheck) data.Flags |= AF_NOERR_MGALOW;
  // The magnet test asked the controller to keep the oscillogram's frequency and amplitude:
  // the request goes out once, with the limits of the test.
  const bool saveOsc = l.IsSaveOsc_FA != 0;
  if (saveOsc) {
    data.Flags |= AF_MGSAVETESTFA;
    data.X = w.Opt.MgTestOpt.AMax_F;
    data.Y = w.Opt.MgTestOpt.AMax_A;
    l.IsSaveOsc_FA = 0;
  }
  if (!SendAction(act, data)) return false;
  if (saveOsc) w.ClearSaveOscFA();
  return true;
}
