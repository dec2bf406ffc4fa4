#pragma once
// The records of the worker object (TWorkThread), grouped by who sets them and when. Every
// field has its start value as its initialiser, so the worker's reset is the assignment of a
// fresh TWorkShared and a field added to any record is reset with it.
//
// Fields that one thread sets and another polls are atomics (TCopyableAtomic, so that the
// records stay assignable); the others are read and written under the work lock.

#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "link/worker/copyable_atomic.h"
#include "common/setup/setup_state.h"
#include "link/wire/mx_cmd_block.h"
#include "link/wire/mx_codes.h"
#include "link/wire/mx_state.h"
#include "link/wire/work_loop_data.h"
#include "link/work_state/pause_block.h"
#include "link/work_state/vector_ctl.h"
#include "link/worker/work_layer.h"
#include "link/worker/work_status.h"
#include "link/worker/work_task.h"
#include "trace/prescan/prescan_ctl.h"
#include "trace/rows/dot_row.h"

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
  bool operator==(const TMCmdEndCoords&) const = default;
};

// Parameters of a move command (MCMD_MOVEPOS), ending with the axis timer periods.
struct TMoveRecord {
  int32_t Flags = 0;  // MOVE_*
  // First word of the work execution's own part of the record.
  int32_t Start = static_cast<int32_t>(0x80000001u);
  std::array<int32_t, 3> VelTi{};
  bool operator==(const TMoveRecord&) const = default;
};

// The life of the work thread.
struct TWorkFlags {
  // A work thread owns the object.
  TCopyableAtomic<bool> WorkRunning{false};
  // A work thread was started and has not yet taken the object.
  TCopyableAtomic<bool> StartPending{false};
  // A work thread has ended; cleared by whoever processes the end.
  TCopyableAtomic<bool> IsFinished{false};
  // DoModalMCmd waits for the thread.
  TCopyableAtomic<bool> IsModal{false};
  // The thread must end: every further PC command fails at once.
  TCopyableAtomic<bool> IsShutdown{false};
  // The program is closing while work runs: finish by polling, then set IsShutdown.
  TCopyableAtomic<bool> IsWaitShutdown{false};
  // Save & Exit: at its next poll the thread stops the controller, sets IsShutdown and clears
  // the request.
  TCopyableAtomic<bool> IsShutdownReq{false};
  // The user asked to stop the command.
  TCopyableAtomic<bool> StopWorkFlag{false};
  bool operator==(const TWorkFlags&) const = default;
};

// The dialogs through which the work thread waits for the user: the communication-error
// dialog, the escape-remote request and the resume dialog.
struct TWorkHandshake {
  // Set by the user-interface thread while the communication-error dialog is open.
  TCopyableAtomic<bool> IsRsErrDlgShown{false};
  // The user (or a retry limit) gave up on a link error.
  TCopyableAtomic<bool> RsErrStopFlag{false};
  // The thread waits for the user in the communication-error dialog.
  TCopyableAtomic<bool> IsRsErrPending{false};
  // A modal command shows the dialog (DoModalMCmd with an error time other than 0).
  TCopyableAtomic<bool> IsRsErrDlgAllowed{false};
  // What the dialog shows: a status text id (820, 821 or 0) and the link error code.
  TCopyableAtomic<int> RsErrDlgText{0};
  TCopyableAtomic<uint32_t> RsErrDlgCode{0};

  TCopyableAtomic<bool> IsEscRemoteReq{false};
  TCopyableAtomic<bool> IsEscRemoteShown{false};
  TCopyableAtomic<bool> IsEscRemoteShownOwn{false};
  // Someone shows the request's dialog for this command: the work execution always, a modal
  // command only when it keeps the dialog up to date. Otherwise the thread does not wait for it.
  TCopyableAtomic<bool> IsEscRemoteDlgAllowed{false};

  // The quit choice of the resume dialog.
  TCopyableAtomic<bool> IsResumeDlgQuit{false};
  bool operator==(const TWorkHandshake&) const = default;
};

// Who a controller is: its setup header and its machine id, each once it has been read.
struct TMachineIdentity {
  bool HasHeader = false;
  std::array<uint8_t, HUB_HEADER_SIZE> Header{};
  bool HasMachineId = false;
  int32_t MachineId = 0;
  bool operator==(const TMachineIdentity&) const = default;
};

// The link to the controller during the command.
struct TWorkLink {
  // The last failed state or header read was a CRC mismatch.
  TCopyableAtomic<bool> IsCrcError{false};
  // Link errors of this command.
  TCopyableAtomic<int> RsErrCount{0};
  // The last trace point an exchange passed (mx_protocol.h), logged with a link error.
  TCopyableAtomic<int> LastEp{0};
  // The machine search runs: a header's board is not compared with the options.
  TCopyableAtomic<bool> IsMxSearch{false};
  // Clock time of the last good contact with the controller.
  TCopyableAtomic<uint32_t> LastMxContactMs{0};
  // 1 when a command starts; cleared once the controller has been sent data.
  TCopyableAtomic<bool> IsFirstRequest{false};
  TCopyableAtomic<int> PollPeriodMs{DEFAULT_POLL_PERIOD_MS};
  // Attempts of the INFO exchange.
  TCopyableAtomic<int> InfoTries{DEFAULT_INFO_TRIES};
  // The controller's state (HS_*) as it last reported it.
  TCopyableAtomic<int> HubState{HS_DISABLE};
  // Board family and drive variant taken from the hub header.
  TCopyableAtomic<int> ReportedBoard{0};
  TCopyableAtomic<int> ReportedDrive{0};
  // The machine this command talks to, as it first answered in the command: its setup header
  // and machine id. Kept by the work thread alone.
  TMachineIdentity Identity;
  // The port was opened again since the machine last answered: whoever answers now is asked
  // who it is before the command goes on.
  TCopyableAtomic<bool> IsReopened{false};
  // Another machine answered on the port opened again: the command exchanges nothing more.
  TCopyableAtomic<bool> IsOtherMachine{false};
  // What that other machine told of itself: its header, and its machine id when its header
  // was the same. Read by the window once the command has ended.
  TMachineIdentity OtherMachine;
  bool operator==(const TWorkLink&) const = default;
};

// What the command is: set when it is started, read by the work thread.
struct TWorkCommand {
  // The kind (MCMD_*) of the command that runs, or ran last.
  TCopyableAtomic<int> MCmd{0};
  // Task flags: the task resumes work saved at an exit, or continues paused work.
  TCopyableAtomic<bool> IsResume_SaveExit{false};
  TCopyableAtomic<bool> IsResume_Continue{false};
  TCopyableAtomic<int> TaskContinue{0};
  // The command is MCMD_VECTOR on a toolpath or vector layer; vector work in engraving mode.
  TCopyableAtomic<bool> IsVecWork{false};
  TCopyableAtomic<bool> IsVecLyrWork{false};
  // IsLaserEngrave of the options, taken when the thread starts.
  TCopyableAtomic<bool> IsLaserEngrave{false};

  int32_t TaskTraceId = -1;
  int32_t WorkTraceId = -1;
  int32_t TaskStartFrame = 1;
  int32_t TaskValue = 0;
  int32_t RiBaseW = NO_RIBASE_W;
  int32_t PendingPt[2] = {INT_MAX, INT_MAX};
  // Where the machine must stand when the command starts (steps); X INT_MAX: no check.
  int32_t ExpectedStartPos[3] = {INT_MAX, INT_MAX, INT_MAX};
  int32_t WorkRect[4] = {};
  // MCMD_DINFO parameters: the sub-command and the EXINFO selector.
  int DInfoSubCmd = 0;
  uint8_t DInfoSelector = 0;
  // Touch bases and other positions of the command; INT_MAX unknown.
  int32_t ZTchBase = INT_MAX;
  int32_t ZTchBasePScan = INT_MAX;
  int32_t Positions[3] = {INT_MAX, INT_MAX, INT_MAX};

  // MCMD_MGCHECK runs for the magnet-test dialog, which shows a low amplitude itself: the
  // controller is told not to stop on it.
  TCopyableAtomic<bool> IsMgTestCheck{false};
  // The board and drive kind the controller's header is compared with in place of the options'
  // (-1: the options'): the options dialog's edit copy, for its setup read and write. Set and
  // cleared by the dialog under the work lock, taken when a command starts.
  int EditBoardIC = -1;
  int EditDriveIC = -1;
  // "Exit" of the resume dialog closes the program to resume the job at the next start: the
  // document closes without its save question. User-interface thread only.
  bool IsResumeExit = false;
  bool operator==(const TWorkCommand&) const = default;
};

// What the command found out, read when it has ended.
struct TWorkResults {
  TCopyableAtomic<bool> IsSetupReady{false};
  // The level-control fields of the setup are compared only while this is set.
  TCopyableAtomic<bool> IsZCtlCompare{false};
  TCopyableAtomic<bool> IsRsInitErr{false};
  TCopyableAtomic<bool> IsSettingsDiffer{false};
  TCopyableAtomic<bool> IsVersionsDiffer{false};
  // The controller's firmware is newer than the one this program speaks to: the mismatch is
  // this program's to mend, and the message says so.
  TCopyableAtomic<bool> IsVersionMsgNewer{false};
  TCopyableAtomic<bool> IsBoardDiffer{false};
  TCopyableAtomic<bool> IsCantWrSetup{false};
  TCopyableAtomic<bool> IsStartCoordsDiffer{false};
  // First differing byte of the setup read back after a write; -1 none.
  TCopyableAtomic<int> SetupDiffOffset{-1};
  std::array<int32_t, N_SETDIF_WORDS> SetDifWords{};
  // The user chose to take the controller's setup.
  TCopyableAtomic<bool> IsSettingsFromMx{false};
  // The controller was reset or switched off during the command.
  TCopyableAtomic<bool> IsMxReset{false};
  TCopyableAtomic<bool> IsScanIncomplete{false};
  TCopyableAtomic<bool> IsMgTestDisabled{false};
  TCopyableAtomic<bool> IsEScanMxEnd{false};
  TCopyableAtomic<int> EspCode{0};
  TCopyableAtomic<int> DWarnFlags{0};
  int32_t TouchResult[2] = {INT_MAX, INT_MAX};
  // How far the Z base moved over a surface scan, as the controller reported at its end
  // (micrometres); INT_MAX when not reported.
  int32_t ZScanBaseDeltaMkm = INT_MAX;
  // How long the last surface scan's command ran, ms.
  int32_t ScanTimeMs = 0;

  // The exit code (EXIT_*), the hub error of an EXIT_ERROR and its detail.
  TCopyableAtomic<int> MCmdExitCode{0};
  TCopyableAtomic<int> HubErr{0};
  TCopyableAtomic<int> HubErrDetail{0};
  TMCmdEndCoords MCmdEndCoords;
  bool operator==(const TWorkResults&) const = default;
};

// Values of the work loop.
struct TWorkLoop {
  TCopyableAtomic<int32_t> WFrame{0};
  TCopyableAtomic<int> MxChangeMask{0};
  TCopyableAtomic<int> MThPcMask{0};
  int32_t VecStartIndex = 0;
  int32_t MillEndFrame_Sel = -1;  // last line of a selected range, -1 none
  int32_t WorkFrameCount = 0;
  int32_t ReportedOvr = 0;
  int32_t ReportedPower = INT_MAX;
  int32_t ImpactsCount = 0;
  int32_t MxPixBufOrig = 0;
  int32_t MxPixBufPacked = 0;
  int32_t ScanTimerPeriod = 0;
  int32_t FinishValues[2] = {};
  std::string FinishText;
  int32_t NScanZ = 0;
  int32_t ScanGrid_Y0 = -1;
  // Clock ticks when InitWork succeeded, and when the GET of the setup state sent the block
  // (the engraving's work time counts from there).
  uint32_t ThreadStartTick = 0;
  uint32_t WorkStartTick = 0;
  // What the command log prints of the last GET's data exchange.
  TCmdLogData CmdLog;

  // The running job's start is in the work list, so its end completes the record.
  bool IsWorkLogStarted = false;

  // The prescan distance of frame 1 (steps), taken once per task by the work-state capture;
  // INT_MAX while not taken.
  int32_t PrescanDz1 = INT_MAX;
  bool operator==(const TWorkLoop&) const = default;
};

// Blocks the exchanges read or send, and the buffers of the data sent.
struct TWorkBlocks {
  std::array<uint8_t, HUB_HEADER_SIZE> HubHeader{};
  std::array<uint8_t, VEC_QUEUE_BLOCK_SIZE> VecQueueBlock{};
  // Blocks read with the setup, stored without interpretation; each with its length.
  std::array<uint8_t, MX_INFO_BLOCK_SIZE> MxInfoBlock{};
  int MxInfoLen = 0;
  std::array<uint8_t, MX_INFO_BLOCK_SIZE> MxTextBlock{};
  int MxTextLen = 0;
  std::array<uint8_t, ERR_HISTORY_SIZE> ErrHistory{};
  int ErrHistoryCount = 0;
  TCopyableAtomic<int> TSensorPrec{0x8000};

  std::vector<uint8_t> RowBuf;
  // The Z profile sent behind a raster row or move (PZScanBuf): ZLineStart, ZLineEnd and the
  // increments. Fixed, so that making a profile while the controller waits allocates nothing.
  std::array<int16_t, PRESCAN_BUF_ELEMS> PrescanBuf{};
  // Tone table 0 in the first half, table 1 in the second: 256 16-bit values each.
  std::array<uint8_t, 2 * TONE_TABLE_BYTES> ToneTables{};
  std::vector<uint8_t> SurfBuf;

  // What the row builder takes of the job: the work layer, the lead-in of an impact row (as the
  // command block carries it), the timer period of a step, and the bytes read and packed so
  // far. Set when the command starts; the work thread alone uses it.
  TDotRowLink RowLink;
  bool operator==(const TWorkBlocks&) const = default;
};

// The Z prescan of the job: the parameters of the layer profiled and the job's reference Z
// (Z steps, INT_MAX while not prepared). The preparation writes them on the user-interface
// thread before the work thread starts; the work thread reads them under the work lock.
struct TWorkPrescan {
  TPrescanCtl Ctl;
  int32_t ZRef = INT_MAX;
  bool operator==(const TWorkPrescan&) const = default;
};

// What the remote-control panel and the remote-keyboard thread share. The thread clears the
// flags when it ends; the panel writes the key and asks for the exit byte and the stop.
struct TRemoteKbd {
  // The panel asks the thread to end.
  TCopyableAtomic<bool> RKbdStopFlag{false};
  // The controller answers the keypad exchange: RKbdText is live.
  TCopyableAtomic<bool> IsRKbdLinked{false};
  // The controller streams magnet-test data unasked: only the exit byte can be sent.
  TCopyableAtomic<bool> IsRKbdMgStream{false};
  // Send the exit byte at the next poll that finds the stream.
  TCopyableAtomic<bool> RKbdExitReq{false};
  // The key held with the mouse, row * 4 + column (0..15); 255 none. Read once per exchange.
  TCopyableAtomic<int> RKbdKey{255};
  // A remote-keyboard thread lives (set before it starts, cleared as its last step).
  TCopyableAtomic<bool> IsRKbdThread{false};
  // The machine's display: 16 codes of the upper row, then 16 of the lower. Under the work lock.
  std::array<char, 32> RKbdText{};
  bool operator==(const TRemoteKbd&) const = default;
};

// Everything the worker's reset restores.
struct TWorkShared {
  TWorkFlags Flags;
  TWorkHandshake Handshake;
  TWorkLink Link;
  TWorkCommand Command;
  TWorkResults Results;
  TWorkLoop Loop;
  TWorkBlocks Blocks;
  TWorkPrescan Prescan;
  TRemoteKbd RKbd;

  // The command's own records.
  TWorkTask Task;
  TMoveRecord MoveRec;
  // The layer the command works on; none for commands without one.
  std::optional<TWorkLayer> WorkLyr;

  // The records the exchanges fill.
  TWorkStatus WorkStatus;
  TPauseBlock PauseBlock;
  TVectorCtl VecCtl;
  TMCoordInfo CoordInfo;
  TSetupState Setup;
  TMCmdBlock CmdBlock;
};
