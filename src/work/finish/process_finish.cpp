// ProcessFinishWork: once per ended command, on the user-interface thread's idle pass.

#include <mutex>

#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "document/seams/panel_services.h"
#include "link/mgtest/magnet_check.h"
#include "link/modal/show_work_error.h"
#include "link/wire/mx_codes.h"
#include "link/wire/mx_names.h"
#include "link/work_state/work_capture_services.h"
#include "link/worker/work_thread.h"
#include "surface/relief/relief.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/spindle_load/spindle_load_file.h"
#include "trace/escan/escan_record.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/finish/finish_log.h"
#include "work/finish/finish_work.h"
#include "work/finish/finish_work_state.h"
#include "work/finish/other_machine_box.h"
#include "work/frame/work_frame.h"
#include "work/frames/frame_panel_work.h"
#include "work/icont/icont_mode.h"
#include "work/info/info_bar_outputs.h"
#include "work/monitor/work_monitor.h"
#include "work/scan/finish_relief_scan.h"
#include "work/start/assign_offsets.h"

namespace {

// EXIT_BOARDDIF without the machine's settings taken: the board fields are marked for the
// options dialog.
constexpr int32_t kBoardDifference = 0x80000;
constexpr int kOptionsBoardPage = 0x100;
// The program's settings kept against the machine's: the dialog says at once that its OK sends
// them (157), and that OK writes them without asking again, so that the next start finds them
// alike. The machine part counts as changed though nothing was edited.
constexpr int kOptionsSendSettings = 0x1 | 0x4 | 0x40;

struct TEnded {
  int Hub = 0;
  int Exit = 0;
  int MCmd = 0;
  int Oe = 0;
  int Detail = 0;
  int32_t TaskTraceId = -1;
  int32_t WorkTraceId = -1;
  bool Modal = false;
  bool RsErrStop = false;
  // The port opened again led to another machine: the job's own, and the one that answered.
  bool OtherMachine = false;
  TMachineIdentity Own, Other;
};

TEnded TakeEnded() {
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  TEnded e;
  e.Hub = w.WorkStatus.HubState;
  e.Exit = w.Results.MCmdExitCode;
  e.MCmd = w.Command.MCmd;
  e.Oe = w.Results.HubErr;
  e.Detail = w.Results.HubErrDetail;
  e.TaskTraceId = w.Command.TaskTraceId;
  e.WorkTraceId = w.Command.WorkTraceId;
  e.Modal = w.Flags.IsModal;
  e.RsErrStop = w.Handshake.RsErrStopFlag;
  e.OtherMachine = w.Link.IsOtherMachine;
  e.Own = w.Link.Identity;
  e.Other = w.Link.OtherMachine;
  w.Flags.IsFinished = false;
  // A stopped input contour is its normal end; an edge scan tells a stop from its end.
  if (e.MCmd == MCMD_ICONT && e.Exit == EXIT_STOP && !gEScan) e.Exit = EXIT_DONE;
  return e;
}

void LogEnded(const TEnded& e) {
  TWorkThread& w = gWorkThread;
  const int oe = e.Oe & 0xFF;
  FinishLogF("ProcessFinishWork(): MCmd=%s (%u), ExitCode=EXIT_%s (%d), HubState=HS_%s (0x%02X), "
             "HubErr=OE_%s (0x%02X), ErrCode=%d, IsResume_SaveExit=%d, IsResume_Continue=%d\n",
             GetMCmdName(e.MCmd), static_cast<unsigned>(e.MCmd), GetExitCodeName(e.Exit), e.Exit,
             GetHubStateName(e.Hub), static_cast<unsigned>(e.Hub), GetOeName(oe),
             static_cast<unsigned>(oe), e.Detail, w.Command.IsResume_SaveExit ? 1 : 0,
             w.Command.IsResume_Continue ? 1 : 0);
}

bool IsWorkCommand(int mcmd) { return mcmd == MCMD_ENGRAVE || mcmd == MCMD_VECTOR; }

// The commands whose jobs save a work state: engraving and vector work, and the relief scan.
bool SavesWorkState(int mcmd) { return IsWorkCommand(mcmd) || mcmd == MCMD_SURF; }

// The saved work state of an engraving, vector or relief-scan job.
void KeepOrDiscardWorkState(const TEnded& e) {
  if (!SavesWorkState(e.MCmd) || e.TaskTraceId == TR_CONT || e.TaskTraceId == TR_SGRID) return;
  if (e.Exit == EXIT_DONE && !e.RsErrStop) {
    DestroyWorkState(true);
    return;
  }
  if (e.Exit == EXIT_SHUTDOWN) return;
  std::string path;
  if (XOptions.Mode == MD_MILL) {
    path = WorkCaptureServices().GetToolpathFileName();
  } else if (XOptions.Mode == MD_SURF) {
    std::lock_guard lock(gWorkThread.WorkLock);
    path = gRelief.FileName;
  } else {
    std::lock_guard lock(gWorkThread.WorkLock);
    if (gWorkThread.WorkLyr) path = gWorkThread.WorkLyr->File;
  }
  KeepStoppedWorkState(path);
}

void FreeMoveTrace() {
  {
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.Lists[TR_MOVE].Clear();
  }
  std::lock_guard lock(gWorkThread.WorkLock);
  gWorkThread.Command.WorkTraceId = -1;
}

// The trace the open Frames panel shows; the task's while only frames are edited.
int32_t FramePanelTrace(int32_t taskTrace) {
  return gMainFrame->IsFramePanelOpen() ? gMainFrame->GetFramePanelMode() : taskTrace;
}

bool IsChainGoingOn() {
  const TWorkThread& w = gWorkThread;
  if (w.Flags.WorkRunning || w.Flags.StartPending) return true;
  // The task waits in a continue dialog: it keeps its trace and frame.
  if (WorkFrame().IsContinueDlgOpen()) return true;
  return gMainFrame && gMainFrame->IsResumeDialogOpen();
}

void OpenOptionsForSettings(int exitCode) {
  if (!gMainFrame) return;
  TWorkThread& w = gWorkThread;
  if (exitCode == EXIT_SETDIF) {
    gMainFrame->RunOptionsDlg(w.Results.IsSettingsFromMx ? 0 : kOptionsSendSettings);
    return;
  }
  if (w.Results.IsSettingsFromMx) {
    gMainFrame->RunOptionsDlg(kOptionsBoardPage);
    return;
  }
  {
    std::lock_guard lock(w.WorkLock);
    w.Results.SetDifWords[0] |= kBoardDifference;
  }
  gMainFrame->RunOptionsDlg(0);
}

}  // namespace

void ProcessFinishWork() {
  TWorkThread& w = gWorkThread;
  const TEnded e = TakeEnded();
  LogEnded(e);
  if (IsWorkCommand(e.MCmd) ||
      ((e.MCmd == MCMD_MOVEPOS || e.MCmd == MCMD_TOUCH) && e.Exit != EXIT_DONE)) {
    w.Command.IsResume_SaveExit = false;
    w.Command.IsResume_Continue = false;
  }
  IWorkFrame& frame = WorkFrame();
  frame.UpdateStatusPanes(e.Hub);
  SetWorkPercent(0);
  if (XOptions.Mode == MD_MILL) ShowFeed(0);
  if (gMainFrame && (gMainFrame->IsFramePanelOpen() || gMainFrame->IsFrameEditActive()))
    AssignOffsets(FramePanelTrace(e.TaskTraceId), gMainFrame->IsLayoutView(), 1);
  frame.RedrawWorkView();
  if (!e.Modal && e.Exit != EXIT_RSERR) {
    if (e.Oe == OE_RVERR) VecChangeTrace(e.Detail);
    ShowWorkError(e.Exit, e.Oe, e.Detail);
  }
  // No link error dialog asked anything: the job ended as the other machine answered.
  if (!e.Modal && e.OtherMachine) ShowOtherMachineBox(e.Own, e.Other);
  KeepOrDiscardWorkState(e);
  if (e.Exit == EXIT_ERROR || e.Exit == EXIT_RSERR || e.Exit == EXIT_MXRESET)
    StopFramePanelContour();
  LeaveIContAfterWork();
  frame.UpdateToolDlgs(ALL_PANELS, PANEL_ALL_AND_ENABLE);
  PollWorkStatus(true);
  // Data acquisition may leave the controller streaming samples after engraving.
  if (e.MCmd == MCMD_ENGRAVE && gWorkExec.IsDataAcqOn &&
      (XOptions.DataAcqMode == 1 || XOptions.DataAcqMode == 2))
    RunMagnetCheck(true);
  if (e.WorkTraceId == TR_MOVE) FreeMoveTrace();
  if (e.MCmd == MCMD_VECTOR) SaveSpindleLoadFile(gToolpath.FilePath);
  if (e.MCmd == MCMD_SURF) NoteReliefScanEnd(e.Exit);
  if (e.Exit == EXIT_DONE) ProcessNextAction(e.MCmd);
  frame.UpdateWindowTitle();
  if (IsChainGoingOn()) return;
  FinishWorkDone(e.MCmd, e.Exit);
  if (e.Exit == EXIT_SETDIF || e.Exit == EXIT_BOARDDIF) OpenOptionsForSettings(e.Exit);
}
