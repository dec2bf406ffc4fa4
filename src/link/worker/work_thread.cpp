#include "link/worker/work_thread.h"

#include "common/frame/main_frame.h"
#include "link/worker/max_axis_speeds.h"

TWorkThread gWorkThread;

TWorkThread::TWorkThread() { Reset(); }

int TWorkThread::OpenLog(bool append) {
  // The work lock stays held while the file opens, so no command can start in between; the
  // log lock is taken inside, which keeps the lock order.
  std::lock_guard lock(WorkLock);
  if (WorkRunning || StartPending || (gMainFrame && gMainFrame->IsResumeDialogOpen())) return 0;
  return OpenLogFile(WorkLogPath(), append) ? 1 : 0;
}

void TWorkThread::Reset() {
  std::lock_guard lock(WorkLock);
  for (std::atomic<bool>* flag :
       {&WorkRunning, &StartPending, &IsFinished, &IsModal, &IsShutdown, &IsWaitShutdown,
        &StopWorkFlag, &IsRsErrDlgShown, &RsErrStopFlag, &IsRsErrPending, &IsRsErrDlgAllowed,
        &IsCrcError, &IsEscRemoteReq, &IsEscRemoteShown, &IsEscRemoteShownOwn, &IsEscRemoteDlgAllowed, &IsSetupReady,
        &IsFirstRequest, &IsZCtlCompare, &IsRsInitErr, &IsSettingsDiffer, &IsVersionsDiffer,
        &IsBoardDiffer, &IsCantWrSetup, &IsStartCoordsDiffer, &IsMxReset, &IsScanIncomplete,
        &IsMgTestDisabled, &IsSettingsFromMx, &IsResume_SaveExit, &IsResume_Continue,
        &IsResumeDlgQuit, &IsEScanMxEnd, &IsVecWork, &IsVecLyrWork, &IsLaserEngrave})
    *flag = false;
  RsErrDlgText = 0;
  RsErrDlgCode = 0;
  RsErrCount = 0;
  LastEp = 0;
  IsMxSearch = false;
  LastMxContactMs = 0;
  SetupDiffOffset = -1;
  EspCode = 0;
  TaskContinue = 0;
  PendingPt[0] = PendingPt[1] = INT_MAX;
  MCmd = 0;
  MCmdExitCode = 0;
  HubErr = 0;
  HubErrDetail = 0;
  MCmdEndCoords = {};
  TaskTraceId = -1;
  WorkTraceId = -1;
  TaskStartFrame = 1;
  WFrame = 0;
  RiBaseW = NO_RIBASE_W;
  SetDifWords.fill(0);
  WorkFrameCount = 0;
  MoveRec = {};
  GetMaxAxisSpeeds(MoveRec.VelTi);
  WorkStatus = {};
  SetHubState(HS_DISABLE);
  PauseBlock = {};
  CoordInfo = {};
  HubHeader.fill(0);
  VecQueueBlock.fill(0);
  Setup = {};
  CmdBlock = {};
  ReportedBoard = 0;
  ReportedDrive = 0;
  ExpectedStartPos[0] = ExpectedStartPos[1] = ExpectedStartPos[2] = INT_MAX;
  InfoTries = DEFAULT_INFO_TRIES;
  TaskValue = 0;
  WorkLyr.reset();
  Task = {};
  PollPeriodMs = DEFAULT_POLL_PERIOD_MS;
  for (int32_t& v : WorkRect) v = 0;
  RowBuf.clear();
  PrescanBuf.clear();
  ToneTables.fill(0);
  MxChangeMask = 0;
  MThPcMask = 0;
  VecStartIndex = 0;
  MillEndFrame_Sel = 0;
  ReportedOvr = 0;
  ReportedPower = INT_MAX;
  ImpactsCount = 0;
  MxPixBufOrig = 0;
  MxPixBufPacked = 0;
  ScanTimerPeriod = 0;
  FinishValues[0] = FinishValues[1] = 0;
  FinishText.clear();
  TSensorPrec = 0x8000;
  DWarnFlags = 0;
  NScanZ = 0;
  ScanGrid_Y0 = -1;
  SurfBuf.clear();
  MxInfoBlock.fill(0);
  MxInfoLen = 0;
  MxTextBlock.fill(0);
  MxTextLen = 0;
  ErrHistory.fill(0);
  ErrHistoryCount = 0;
  DInfoSubCmd = 0;
  DInfoSelector = 0;
  ThreadStartTick = 0;
  WorkStartTick = 0;
  ZTchBase = INT_MAX;
  ZTchBasePScan = INT_MAX;
  TouchResult[0] = TouchResult[1] = INT_MAX;
  for (int32_t& p : Positions) p = INT_MAX;
  RemoteKey = 255;
  RemoteDisplay.fill(0);
}

void TWorkThread::LoadSetupFromOptions(const TOptions& o) {
  std::lock_guard lock(WorkLock);
  Setup = {};
  ::LoadSetupFromOptions(Setup, o);
}

void TWorkThread::SetHubState(int state) {
  std::lock_guard lock(WorkLock);
  HubState = state;
  WorkStatus.HubState = static_cast<uint8_t>(state);
}

TWorkStatus TWorkThread::GetWorkStatus() {
  std::lock_guard lock(WorkLock);
  return WorkStatus;
}

void LogSinkProc(const char* text, bool ui, bool timeStamp) {
  if (!IsLogOn()) return;
  if (ui) {
    gWorkThread.UiLog.Pos = LogAppend(gWorkThread.UiLog.Text.get(), gWorkThread.UiLog.Pos, text);
    return;
  }
  std::lock_guard lock(gWorkThread.LogLock);
  gWorkThread.LogToBuf(text, gWorkThread.CurLog, timeStamp);
}
