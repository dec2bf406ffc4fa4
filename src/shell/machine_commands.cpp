/*
 * Runs the machine commands: the reference move, holding the drives, the tool height, the
 * reference mode, the warnings and the error history. Those that talk to the controller deal with
 * the Remote panel first and check the port, and they give up quietly when the check fails.
 * HoldDrives and ShowLastError exchange data with the worker through gWorkThread: they touch its
 * fields under WorkLock and release the lock before running a modal command. FormatLastErrors
 * turns the bytes read into text without touching the machine.
 */
#include "shell/machine_commands.h"

#include <mutex>

#include "common/frame/message_boxes.h"
#include "common/frame/panel_rules.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/setup/setup_state.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_table.h"
#include "document/work_layers/work_layer_sequence.h"
#include "link/exchange/mx_protocol.h"
#include "link/modal/modal_mcmd.h"
#include "link/ports/mx_port_check.h"
#include "link/wire/mx_codes.h"
#include "link/wire/mx_error_text.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "work/exec/next_actions.h"
#include "work/exec/work_exec.h"
#include "work/finish/finish_work.h"
#include "work/frame/work_frame.h"
#include "work/moves/machine_coords.h"
#include "work/moves/move_flags.h"
#include "work/moves/move_machine.h"
#include "work/moves/start_work.h"

namespace {

constexpr int kAskEndSwitches = 421;
constexpr int kAskAllWarnings = 319;
constexpr int kNeedToolSensor = 1006;
constexpr int kWrongPosition = 394;
constexpr int kNoError = 395;
constexpr int kUnknownError = 396;
constexpr int kErrorLine = 397;
constexpr int kLastErrors = 398;
constexpr int kLastErrorsCaption = 399;
constexpr int kNoErrorsInMemory = 403;
// The worker's DINFO sub-command that sends an EXINFO selector.
constexpr int kDInfoExInfo = 2;

// Closes the Remote panel for the scope and opens it again after, when it was open.
class TRemotePanelClosed {
 public:
  // The state is noted before the panel is closed, so that the destructor knows whether to bring
  // it back.
  TRemotePanelClosed() : WasOpen(WorkFrame().IsRemotePanelOpen()) {
    if (WasOpen) WorkFrame().CloseRemotePanel();
  }
  ~TRemotePanelClosed() {
    // This runs on each way out of the scope, early returns included. A panel that has been opened
    // again in the meantime is left as it is.
    if (WasOpen && !WorkFrame().IsRemotePanelOpen()) WorkFrame().ShowToolDlg(PANEL_REMOTE);
  }
  TRemotePanelClosed(const TRemotePanelClosed&) = delete;
  TRemotePanelClosed& operator=(const TRemotePanelClosed&) = delete;

 private:
  bool WasOpen;
};

void CloseRemotePanelForGood() {
  if (WorkFrame().IsRemotePanelOpen()) WorkFrame().CloseRemotePanel();
}

// Code 0 stands for no error; a code that cannot be formatted gets the unknown-error text instead
// of an empty line.
std::string ErrorEntryText(unsigned code, unsigned detail) {
  if (code == 0) return LoadStr(kNoError);
  std::string codeText, message;
  if (!FormatMxErrorCode(code, detail, codeText, message)) return LoadStr(kUnknownError);
  std::string out;
  AppendF(out, LoadStr(kErrorLine).c_str(), codeText.c_str(), message.c_str());
  return out;
}

}  // namespace

// The pending next action is cleared before the port check, so it is gone even when the move does
// not start.
void MoveToMachineReference() {
  CloseRemotePanelForGood();
  SetNextAction(NEXTACTION_NONE);
  if (!CheckMxPort(false)) return;
  if (gLayers) SetLyr_Work(gLayers->GetLyrAt(-1));
  MoveMachinePos(0, 0, 0, REF, NEXTACTION_NONE, MINF_WRWPZ, nullptr);
}

void HoldDrives() {
  TRemotePanelClosed remote;
  if (!CheckMxPort(false)) return;
  // The setup is read first, so the later write changes one flag and sends the other values as the
  // controller reported them.
  if (!DoModalMCmd(MCMD_RDSETUP, MODAL_SHOW_ERROR | MODAL_MAGNET_CHECK, MX_PORT_OF_OPTIONS, -1))
    return;
  // The command is a switch: the wanted state is the opposite of the option. With IsEnableXYZ at 0
  // holding is wanted; if the flag just read is set already, nothing is written and only the
  // option becomes 1.
  const bool wanted = XOptions.IsEnableXYZ == 0;
  bool write = false;
  {
    TWorkThread& w = gWorkThread;
    std::lock_guard lock(w.WorkLock);
    const bool held = (w.Setup.Flags & M_ENABLE_XYZ) != 0;
    write = held != wanted;
    if (write) {
      if (wanted)
        w.Setup.Flags |= M_ENABLE_XYZ;
      else
        w.Setup.Flags &= ~static_cast<uint32_t>(M_ENABLE_XYZ);
    }
  }
  // A failed write returns here, so the option keeps its old value.
  if (write && !DoModalMCmd(MCMD_WRSETUP, MODAL_SHOW_ERROR, MX_PORT_OF_OPTIONS, -1)) return;
  // The controller holds the wanted state now, written or already so.
  XOptions.IsEnableXYZ = wanted ? 1 : 0;
}

void SetToolHeight() {
  if (XOptions.MillSwToolType == 0) {
    ErrorWinId(kNeedToolSensor, STR_CAPTION_ERROR);
    return;
  }
  CloseRemotePanelForGood();
  // The sensor on the table (kind 2) measures from the workpiece zero point the machine keeps.
  const int32_t minf = XOptions.MillSwToolType == 2 ? MINF_RDWPZPOS : MINF_RDPOS;
  // The tool measurement starts only when the coordinates were read.
  if (ReadMachineCoords(minf, false, true)) StartWork(MCMD_SWTOOL);
}

void ToggleMachineReferenceMode() {
  // The reference mode needs the end switches. A refusal leaves both options unchanged; a yes
  // turns the switches on and they stay on when the mode is later turned off.
  if (!XOptions.IsEndSwOn) {
    if (YesNoDialogId(kAskEndSwitches, STR_CAPTION_WARNING, MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
    XOptions.IsEndSwOn = 1;
  }
  XOptions.IsAbsCoords = XOptions.IsAbsCoords ? 0 : 1;
  // Turning the mode on requests a reference check; turning it off leaves the pending flag alone.
  if (XOptions.IsAbsCoords) gWorkExec.IsCheckMRefPending = true;
}

void TurnOnAllWarnings() {
  // The second button, No, is the default, so pressing Enter by habit changes nothing.
  if (YesNoDialogId(kAskAllWarnings, STR_CAPTION_WARNING,
                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  XOptions.CheckAllWarnings(false);
}

TLastErrorsText FormatLastErrors(const TMxErrList& list) {
  // A controller that sent no entries has none in memory.
  if (list.Count == 0) return {true, LoadStr(kNoErrorsInMemory)};
  // The list holds pairs of code and detail bytes, followed by one byte with the position of the
  // newest entry. Position 3 puts the last error in bytes 6 and 7 and the one before in bytes 4
  // and 5.
  const unsigned pos = list.Bytes[2 * kMxErrListEntries];
  // A list cut short carries no position that can be trusted.
  if (list.Count < kMxErrListEntries || pos >= kMxErrListEntries)
    return {false, LoadStr(kWrongPosition)};
  // The entries form a ring, so the one before position 0 is the last entry of the list.
  const unsigned prev = pos == 0 ? kMxErrListEntries - 1 : pos - 1;
  const unsigned lastCode = list.Bytes[2 * pos];
  // A zero code at the newest position means that nothing has been recorded. Only the entry before
  // it may be zero further on, and it then reads as no error.
  if (lastCode == 0) return {true, LoadStr(kNoErrorsInMemory)};
  const std::string last = ErrorEntryText(lastCode, list.Bytes[2 * pos + 1]);
  const std::string before = ErrorEntryText(list.Bytes[2 * prev], list.Bytes[2 * prev + 1]);
  std::string text;
  AppendF(text, LoadStr(kLastErrors).c_str(), last.c_str(), before.c_str());
  return {true, text};
}

void ShowLastError() {
  TRemotePanelClosed remote;
  if (!CheckMxPort(false)) return;
  TWorkThread& w = gWorkThread;
  {
    std::lock_guard lock(w.WorkLock);
    // The history and its count are cleared before the request, so entries from an earlier reading
    // cannot pass for the new answer.
    w.Blocks.ErrHistory.fill(0);
    w.Blocks.ErrHistoryCount = 0;
    w.Command.DInfoSubCmd = kDInfoExInfo;
    w.Command.DInfoSelector = EXINFO_ERR_HISTORY;
  }
  if (!DoModalMCmd(MCMD_DINFO, MODAL_SHOW_ERROR | MODAL_MAGNET_CHECK, MX_PORT_OF_OPTIONS, -1))
    return;
  TMxErrList list;
  {
    std::lock_guard lock(w.WorkLock);
    // The bytes are copied out under the lock and formatted after it is released, so the message
    // box does not hold up the worker.
    std::copy_n(w.Blocks.ErrHistory.begin(), list.Bytes.size(), list.Bytes.begin());
    list.Count = w.Blocks.ErrHistoryCount;
  }
  const TLastErrorsText shown = FormatLastErrors(list);
  if (!shown.Ok) {
    ErrorWinStr(shown.Text, STR_CAPTION_ERROR);
    return;
  }
  YesNoDialog(shown.Text, kLastErrorsCaption, MB_OK | MB_ICONINFORMATION);
}
