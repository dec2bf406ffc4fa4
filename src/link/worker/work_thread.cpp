/*
 * Implements the worker object's locked accessors and the log sink. Values shared between threads
 * are copied in or out under the work lock, while log text goes to one of two buffers depending on
 * the calling side. Where an option is changed for the running command, the options in force are
 * changed under the same lock.
 */
#include "link/worker/work_thread.h"

#include <string>

#include "common/frame/main_frame.h"
#include "common/texts/append_format.h"
#include "link/worker/max_axis_speeds.h"

TWorkThread gWorkThread;

TWorkThread::TWorkThread() { Reset(); }

int TWorkThread::OpenLog(bool append) {
  // The work lock stays held while the file opens, so no command can start in between; the
  // log lock is taken inside, which keeps the lock order.
  std::lock_guard lock(WorkLock);
  // StartPending closes the gap between the request for a command and its running.
  if (Flags.WorkRunning || Flags.StartPending || (gMainFrame && gMainFrame->IsResumeDialogOpen()))
    return 0;
  return OpenLogFile(WorkLogPath(), append) ? 1 : 0;
}

void TWorkThread::Reset() {
  std::lock_guard lock(WorkLock);
  // Assigns only the TWorkShared part, which leaves the log base alone. The axis speeds are filled
  // in afterwards because this assignment clears MoveRec.
  static_cast<TWorkShared&>(*this) = TWorkShared{};
  Opt = TOptions{};
  GetMaxAxisSpeeds(MoveRec.VelTi);
}

void TWorkThread::LoadSetupFromOptions(const TOptions& o) {
  std::lock_guard lock(WorkLock);
  Setup = {};
  ::LoadSetupFromOptions(Setup, o);
}

void TWorkThread::SetHubState(int state) {
  std::lock_guard lock(WorkLock);
  Link.HubState = state;
  WorkStatus.HubState = static_cast<uint8_t>(state);
}

void TWorkThread::StoreMachineId(int32_t id) {
  std::lock_guard lock(WorkLock);
  Opt.SetupHeader = id;
  XOptions.SetupHeader = id;
}

void TWorkThread::ClearSaveOscFA() {
  std::lock_guard lock(WorkLock);
  Opt.MgTestOpt.IsSaveOsc_FA = 0;
  XOptions.MgTestOpt.IsSaveOsc_FA = 0;
}

void TWorkThread::LogPauseResumeFlag(int pause, int key) {
  if (!IsLogOn()) return;
  TPauseBlock p;
  {
    // Copies the block so that formatting and logging happen after the work lock is released.
    std::lock_guard lock(WorkLock);
    p = PauseBlock;
  }
  std::string line;
  AppendF(line, "%s = %d (PauseResumeKey=0x%02X, IsVecChDir=%d, StateEventMask=0x%02X)\n",
          pause ? "MxPauseFlag" : "MxResumeFlag", pause ? p.MxPauseFlag : p.MxResumeFlag, key,
          p.IsVecChDir, p.StateEventMask);
  Log(line.c_str(), false);
}

TWorkStatus TWorkThread::GetWorkStatus() {
  std::lock_guard lock(WorkLock);
  return WorkStatus;
}

void LogSinkProc(const char* text, bool ui, bool timeStamp) {
  if (!IsLogOn()) return;
  // No lock is taken here, so ui may be set only on the user-interface thread.
  if (ui) {
    gWorkThread.UiLog.Pos = LogAppend(gWorkThread.UiLog.Text.get(), gWorkThread.UiLog.Pos, text);
    return;
  }
  std::lock_guard lock(gWorkThread.LogLock);
  gWorkThread.LogToBuf(text, gWorkThread.CurLog, timeStamp);
}
