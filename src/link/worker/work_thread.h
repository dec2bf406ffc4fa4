#pragma once
// The worker object: the state that the work thread, the remote-keyboard thread and the
// user-interface thread share while machine commands run, one command per thread life.
// It also carries the log's buffers and lock (TWorkLog).
//
// Lock order: the work lock may be held while the log lock is taken, never the reverse.
//
// Flags that one thread sets and another polls are atomics. The records (work status, pause
// block, coordinate block, setup and command blocks) are read and written under the work lock.
// The work thread reads its settings from Opt, the copy of the options taken when its command
// was started, so the options dialog may assign XOptions at any time.

#include <array>
#include <atomic>
#include <climits>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/log/log.h"
#include "common/options/options_record.h"
#include "common/setup/setup_state.h"
#include "link/protocol/mx_cmd_block.h"
#include "link/protocol/mx_codes.h"
#include "link/protocol/mx_state.h"
#include "link/worker/pause_block.h"
#include "link/worker/work_layer.h"
#include "link/worker/work_task.h"
#include "link/worker/work_status.h"

constexpr int HUB_HEADER_SIZE = 18;
constexpr int VEC_QUEUE_BLOCK_SIZE = 288;
constexpr int ERR_HISTORY_SIZE = 256;
constexpr int TONE_TABLE_BYTES = 512;
// The controller-info and controller-text blocks read with the setup: a count byte gives each
// one's length, so 255 bytes always hold it.
constexpr int MX_INFO_BLOCK_SIZE = 255;
constexpr int SURF_BUF_SIZE = 20000;
constexpr int ROW_BUF_SIZE_M = 30002;
constexpr int ROW_BUF_SIZE_K = 13338;
constexpr int32_t NO_RIBASE_W = -10000000;
constexpr int DEFAULT_INFO_TRIES = 3;
constexpr int DEFAULT_POLL_PERIOD_MS = 100;
constexpr int USB_POLL_PERIOD_MS = 20;
constexpr int N_SETDIF_WORDS = 9;

// The controller's last state, the command kind and the exit code, kept after the thread ends.
struct TMCmdEndCoords {
  TMxState State;
  int32_t MCmd = 0;
  int32_t ExitCode = 0;
};

// Parameters of a move command (MCMD_MOVEPOS), ending with the axis timer periods.
struct TMoveRecord {
  int32_t Flags = 0;  // MOVE_*
  // First word of the work execution's own part of the record.
  int32_t Start = static_cast<int32_t>(0x80000001u);
  std::array<int32_t, 3> VelTi{};
};

class TWorkThread : public TWorkLog {
 public:
  TWorkThread();

  // Reopens the log file of the running configuration, truncated or appended to. Refused
  // (0) while a machine command runs or is about to start, or while the "Resume Job" dialog
  // is open; the log then stays as it was. Else 1 when the file opened.
  int OpenLog(bool append);

  // Sets every member to its start value, as when the program starts; for tests.
  void Reset();
  // Zeroes the worker's setup block and fills it from the options (for a setup write).
  void LoadSetupFromOptions(const TOptions& o);
  // The hub state of the last exchange, in HubState and in the work status.
  void SetHubState(int state);
  // A copy of the work status, taken under the work lock.
  TWorkStatus GetWorkStatus();

  // Guards the thread flags and the command's shared state. Recursive: handlers inside one
  // controller exchange take it again.
  std::recursive_mutex WorkLock;

  // ---- Thread flags ----
  // A work thread owns the object.
  std::atomic<bool> WorkRunning{false};
  // A work thread was started and has not yet taken the object.
  std::atomic<bool> StartPending{false};
  // A work thread has ended; cleared by whoever processes the end.
  std::atomic<bool> IsFinished{false};
  // DoModalMCmd waits for the thread.
  std::atomic<bool> IsModal{false};
  // The thread must end: every further PC command fails at once.
  std::atomic<bool> IsShutdown{false};
  // The program is closing while work runs: finish by polling, then set IsShutdown.
  std::atomic<bool> IsWaitShutdown{false};
  // The user asked to stop the command.
  std::atomic<bool> StopWorkFlag{false};

  // ---- Communication-error handshake ----
  // Set by the user-interface thread while the communication-error dialog is open.
  std::atomic<bool> IsRsErrDlgShown{false};
  // The user (or a retry limit) gave up on a link error.
  std::atomic<bool> RsErrStopFlag{false};
  // The thread waits for the user in the communication-error dialog.
  std::atomic<bool> IsRsErrPending{false};
  // A modal command shows the dialog (DoModalMCmd with an error time other than 0).
  std::atomic<bool> IsRsErrDlgAllowed{false};
  // The last failed state or header read was a CRC mismatch.
  std::atomic<bool> IsCrcError{false};
  // What the dialog shows: a status text id (820, 821 or 0) and the link error code.
  std::atomic<int> RsErrDlgText{0};
  std::atomic<uint32_t> RsErrDlgCode{0};
  // Link errors of this command.
  std::atomic<int> RsErrCount{0};
  // The last trace point an exchange passed (mx_protocol.h), logged with a link error.
  std::atomic<int> LastEp{0};
  // The machine search runs: a header's board is not compared with the options.
  std::atomic<bool> IsMxSearch{false};
  // Clock time of the last good contact with the controller.
  std::atomic<uint32_t> LastMxContactMs{0};

  // ---- Escape-remote handshake ----
  std::atomic<bool> IsEscRemoteReq{false};
  std::atomic<bool> IsEscRemoteShown{false};
  std::atomic<bool> IsEscRemoteShownOwn{false};
  // Someone shows the request's dialog for this command: the work execution always, a modal
  // command only when it keeps the dialog up to date. Otherwise the thread does not wait for it.
  std::atomic<bool> IsEscRemoteDlgAllowed{false};

  // ---- The command's results ----
  std::atomic<bool> IsSetupReady{false};
  // 1 when a command starts; cleared once the controller has been sent data.
  std::atomic<bool> IsFirstRequest{false};
  // The level-control fields of the setup are compared only while this is set.
  std::atomic<bool> IsZCtlCompare{false};
  std::atomic<bool> IsRsInitErr{false};
  std::atomic<bool> IsSettingsDiffer{false};
  std::atomic<bool> IsVersionsDiffer{false};
  std::atomic<bool> IsBoardDiffer{false};
  std::atomic<bool> IsCantWrSetup{false};
  std::atomic<bool> IsStartCoordsDiffer{false};
  // First differing byte of the setup read back after a write; -1 none.
  std::atomic<int> SetupDiffOffset{-1};
  // The controller was reset or switched off during the command.
  std::atomic<bool> IsMxReset{false};
  std::atomic<bool> IsScanIncomplete{false};
  std::atomic<bool> IsMgTestDisabled{false};
  std::atomic<int> EspCode{0};
  // The user chose to take the controller's setup.
  std::atomic<bool> IsSettingsFromMx{false};

  // ---- Task ----
  // Task flags: the task resumes work saved at an exit, or continues paused work; and the
  // quit choice of the resume dialog.
  std::atomic<bool> IsResume_SaveExit{false};
  std::atomic<bool> IsResume_Continue{false};
  std::atomic<bool> IsResumeDlgQuit{false};
  std::atomic<int> TaskContinue{0};
  std::atomic<bool> IsEScanMxEnd{false};
  int32_t PendingPt[2] = {INT_MAX, INT_MAX};
  // The command is MCMD_VECTOR on a toolpath or vector layer; vector work in engraving mode.
  std::atomic<bool> IsVecWork{false};
  std::atomic<bool> IsVecLyrWork{false};
  // IsLaserEngrave of the options, taken when the thread starts.
  std::atomic<bool> IsLaserEngrave{false};

  // The kind (MCMD_*) of the command that runs, or ran last.
  std::atomic<int> MCmd{0};
  // Its exit code (EXIT_*), the hub error of an EXIT_ERROR and its detail.
  std::atomic<int> MCmdExitCode{0};
  std::atomic<int> HubErr{0};
  std::atomic<int> HubErrDetail{0};
  TMCmdEndCoords MCmdEndCoords;
  // The controller's state (HS_*) as it last reported it.
  std::atomic<int> HubState{HS_DISABLE};

  int32_t TaskTraceId = -1;
  int32_t WorkTraceId = -1;
  int32_t TaskStartFrame = 1;
  std::atomic<int32_t> WFrame{0};
  int32_t RiBaseW = NO_RIBASE_W;
  std::array<int32_t, N_SETDIF_WORDS> SetDifWords{};
  int32_t WorkFrameCount = 0;
  TMoveRecord MoveRec;

  TWorkStatus WorkStatus;
  TPauseBlock PauseBlock;
  TMCoordInfo CoordInfo;

  std::array<uint8_t, HUB_HEADER_SIZE> HubHeader{};
  std::array<uint8_t, VEC_QUEUE_BLOCK_SIZE> VecQueueBlock{};
  TSetupState Setup;
  TMCmdBlock CmdBlock;
  // Board family and drive variant taken from the hub header.
  std::atomic<int> ReportedBoard{0};
  std::atomic<int> ReportedDrive{0};
  // Where the machine must stand when the command starts (steps); X INT_MAX: no check.
  int32_t ExpectedStartPos[3] = {INT_MAX, INT_MAX, INT_MAX};

  // Attempts of the INFO exchange.
  std::atomic<int> InfoTries{DEFAULT_INFO_TRIES};
  int32_t TaskValue = 0;
  // The layer the command works on; none for commands without one.
  std::optional<TWorkLayer> WorkLyr;
  TWorkTask Task;
  std::atomic<int> PollPeriodMs{DEFAULT_POLL_PERIOD_MS};
  int32_t WorkRect[4] = {};

  std::vector<uint8_t> RowBuf;
  std::vector<int16_t> PrescanBuf;
  // Tone table 0 in the first half, table 1 in the second: 256 16-bit values each.
  std::array<uint8_t, 2 * TONE_TABLE_BYTES> ToneTables{};

  // ---- Work-loop values ----
  std::atomic<int> MxChangeMask{0};
  std::atomic<int> MThPcMask{0};
  int32_t VecStartIndex = 0;
  int32_t MillEndFrame_Sel = 0;
  int32_t ReportedOvr = 0;
  int32_t ReportedPower = INT_MAX;
  int32_t ImpactsCount = 0;
  int32_t MxPixBufOrig = 0;
  int32_t MxPixBufPacked = 0;
  int32_t ScanTimerPeriod = 0;
  int32_t FinishValues[2] = {};
  std::string FinishText;
  std::atomic<int> TSensorPrec{0x8000};
  std::atomic<int> DWarnFlags{0};
  int32_t NScanZ = 0;
  int32_t ScanGrid_Y0 = -1;
  std::vector<uint8_t> SurfBuf;

  // Blocks read with the setup, stored without interpretation; each with its length.
  std::array<uint8_t, MX_INFO_BLOCK_SIZE> MxInfoBlock{};
  int MxInfoLen = 0;
  std::array<uint8_t, MX_INFO_BLOCK_SIZE> MxTextBlock{};
  int MxTextLen = 0;
  std::array<uint8_t, ERR_HISTORY_SIZE> ErrHistory{};
  int ErrHistoryCount = 0;
  // MCMD_DINFO parameters: the sub-command and the EXINFO selector.
  int DInfoSubCmd = 0;
  uint8_t DInfoSelector = 0;

  // Clock ticks when InitWork succeeded, and when the GET of the setup state sent the block
  // (the engraving's work time counts from there).
  uint32_t ThreadStartTick = 0;
  uint32_t WorkStartTick = 0;
  // Touch bases and other positions of the command; INT_MAX unknown.
  int32_t ZTchBase = INT_MAX;
  int32_t ZTchBasePScan = INT_MAX;
  int32_t TouchResult[2] = {INT_MAX, INT_MAX};
  int32_t Positions[3] = {INT_MAX, INT_MAX, INT_MAX};

  // Remote keyboard: the last key (255 none) and the text of the machine's display.
  std::atomic<int> RemoteKey{255};
  std::array<char, 32> RemoteDisplay{};

  // The options in force for the running command.
  TOptions Opt;
};

extern TWorkThread gWorkThread;

// The log sink (gLogSink) of the message boxes and the machine link. Nothing while logging is
// off. With ui the text goes to the user-interface buffer; otherwise to the shared buffers,
// time-stamped when asked.
void LogSinkProc(const char* text, bool ui, bool timeStamp);
