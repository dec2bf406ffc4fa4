/*
 * Begins and ends the input-contour mode; the mode is on while gICont exists. Starting makes the
 * record and the panel, reads the zero point and starts the machine command. Leaving asks the save
 * question and closes the panel, whose destruction leads to OnIContPanelDestroyed. That frees the
 * record or, while the command still runs, leaves it to LeaveIContAfterWork.
 */
#include "work/icont/icont_mode.h"

#include <mutex>

#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "trace/escan/escan_record.h"
#include "trace/icont/icont_record.h"
#include "work/frame/work_frame.h"
#include "work/icont/contour_mode.h"
#include "work/icont/icont_frame.h"
#include "work/icont/icont_progress.h"
#include "work/icont/icont_save.h"
#include "work/moves/machine_coords.h"
#include "work/moves/start_work.h"

namespace {

void MakeICont() {
  auto record = std::make_unique<TICont>();
  std::lock_guard lock(gWorkThread.WorkLock);
  gICont = std::move(record);
}

// The link reaches the record only under the work lock.
void FreeICont() {
  // Declared outside the locked block, so the record is destroyed only after the lock is released.
  std::unique_ptr<TICont> gone;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    gone = std::move(gICont);
  }
}

bool IsIContCommandRunning() {
  return IsWorkRunning(false) && gWorkThread.Command.MCmd == MCMD_ICONT;
}

}  // namespace

void StartInputContour(bool on) {
  // The edge scan excludes this mode; with on false everything is done once SetInputContourMode
  // returns.
  if (gEScan || !SetInputContourMode(on) || !on) return;
  IWorkFrame& frame = WorkFrame();
  if (frame.IsRemotePanelOpen()) frame.CloseRemotePanel();
  if (ReadMachineCoords(MINF_SETWPZ, false, false) && StartWork(MCMD_ICONT)) return;
  // The coordinates or the command failed, so the mode just begun is left again.
  SetInputContourMode(false);
}

int SetInputContourMode(bool on) {
  // The comparison with on refuses a request for the state the mode is already in.
  if (!gMainFrame || XOptions.Mode != MD_ENGRAVE || (gICont != nullptr) == on ||
      IsWorkRunning(true))
    return 0;
  IIContFrame& f = IContFrame();
  if (!on) {
    // Without its panel the mode has nothing to ask: it just ends.
    if (!f.IsIContPanelOpen()) {
      FreeICont();
    } else if (SaveIContOnExit(true)) {
      SetContourFileAsWorkpiece();
      f.ShowIContPanel(false);
    }
    return 1;
  }
  if (!PrepareForContourMode()) return 0;
  if (!gICont) MakeICont();
  if (!f.IsIContPanelOpen()) f.ShowIContPanel(true);
  SetContourModeView(true);
  UpdateIContPanel();
  return 1;
}

void ExitIContPanel() {
  if (!SaveIContOnExit(true)) return;
  SetContourFileAsWorkpiece();
  if (IsWorkRunning(false)) gWorkThread.Flags.StopWorkFlag = true;
  IContFrame().ShowIContPanel(false);
}

void OnIContPanelDestroyed() {
  if (IsIContCommandRunning())
    gWorkThread.Flags.StopWorkFlag = true;
  else
    FreeICont();
  if (XOptions.Mode == MD_ENGRAVE) SetContourModeView(false);
}

void LeaveIContAfterWork() {
  if (!gICont || gEScan) return;
  if (IContFrame().IsIContPanelOpen())
    SetInputContourMode(false);
  else
    FreeICont();
}
