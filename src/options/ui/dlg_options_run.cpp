/*
 * Runs the exchange with the machine and the ways the options dialog opens and closes. Reading and
 * writing both check the port, run their command and, on success, copy the machine part into
 * Opening, which accept compares with the applied options to decide whether the machine must be
 * written. OnTimer carries out the start flags once the dialog is visible. WorkLock guards the
 * board ids, the setup block and the difference words shared with the worker thread.
 */
#include <QComboBox>
#include <QPushButton>
#include <mutex>

#include "common/config/config_file.h"
#include "common/config/config_file_names.h"
#include "common/config/config_sections.h"
#include "common/config/inv_model_file.h"
#include "common/files/data_folder.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "link/modal/board_question.h"
#include "link/modal/modal_mcmd.h"
#include "link/ports/mx_port_check.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_thread.h"
#include "options/cfg_check.h"
#include "options/cfg_group_defaults.h"
#include "options/machine_change.h"
#include "options/power_source_change.h"
#include "options/ramp_check.h"
#include "options/setup_read.h"
#include "options/ui/dlg_options.h"

namespace {

constexpr int kAskSend = 157, kAskWriteMachine = 929, kDataAcquisition = 677, kRampChanged = 754;
// A read must not be stopped by the configuration check, and the sensor settings just received
// must not be replaced by a preset.
constexpr unsigned kReadGroups = OG_GROUPS | OG_NEVER_FAILS | OG_KEEP_ZCTL;
constexpr unsigned kAllGroups = OG_GROUPS | OG_REPORT;

// The port a command of the dialog runs on: the chosen one, or the last machine used when any
// USB machine will do.
int CommandPort(const TOptions& o) { return o.MxPort != 0 ? o.MxPort : o.LastMxPort; }

// True only while the edit copy has the switch on and XOptions still has it off, so callers must
// ask before GatherOptions applies the copy.
bool TestDataTurnedOn() {
  return XOptionsEdit.ZCtl.Val[ZC_TEST_DAT] != 0 && XOptions.ZCtl.Val[ZC_TEST_DAT] == 0;
}

// While it lives, the commands started compare the controller's board with the edit copy's.
class TEditBoardForCommands {
 public:
  TEditBoardForCommands() {
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.Command.EditBoardIC = XOptionsEdit.BoardIC;
    gWorkThread.Command.EditDriveIC = XOptionsEdit.DriveIC;
  }
  ~TEditBoardForCommands() {
    std::lock_guard lock(gWorkThread.WorkLock);
    // The value -1 ends the comparison with the edit copy, so later commands do not use a board
    // from a closed scope.
    gWorkThread.Command.EditBoardIC = -1;
    gWorkThread.Command.EditDriveIC = -1;
  }
};

}  // namespace

int CDlgOptions::RunMachineCommand(int mcmd, int timeMs) {
  TEditBoardForCommands board;
  return DoModalMCmd(mcmd, MODAL_SHOW_ERROR, CommandPort(XOptionsEdit), timeMs);
}

// Acts only after a command ended with EXIT_BOARDDIF. The exit code is reset whatever the answer,
// and the result tells whether the user wants the machine's settings.
bool CDlgOptions::ApplyDifference() {
  TWorkThread& w = gWorkThread;
  if (w.Results.MCmdExitCode != EXIT_BOARDDIF) return false;
  w.Results.IsSettingsFromMx = AskTransferBoardSettings();
  w.Results.MCmdExitCode = EXIT_DONE;
  w.Flags.IsFinished = false;
  return w.Results.IsSettingsFromMx;
}

bool CDlgOptions::ReadFromMachine() {
  int resumeSec = 0;
  if (!ParseResumeTime(resumeSec)) return false;
  XOptionsEdit.MxPort = SelectedPort();
  if (!CheckMxPort(false, &XOptionsEdit)) return false;
  TSetupReadHooks hooks;
  hooks.TakeBoard = [](int board, int drive) {
    std::lock_guard lock(gWorkThread.WorkLock);
    AdoptMachineBoard(XOptionsEdit, board, drive, nullptr);
  };
  hooks.Refill = [this] { FillControls(false); };
  // The field is in seconds and the read takes milliseconds: 5 becomes 5000.
  const bool read = ReadSetupInto(XOptionsEdit, resumeSec * 1000, hooks);
  if (read) {
    FillControls(false);
    // After this copy accept sees no difference for the values just read, and so does not offer to
    // write them back.
    if (GatherOptions(true, kReadGroups)) Opening.CopyMachinePart(XOptionsEdit);
  }
  update();
  return read;
}

// Returns false after the warning if QuantizeRamps reports any line, which makes the callers stop
// before sending or closing.
bool CDlgOptions::CheckRamps() {
  const std::string lines = QuantizeRamps(XOptionsEdit);
  if (lines.empty()) return true;
  char text[1024];
  std::snprintf(text, sizeof text, LoadStr(kRampChanged).c_str(), lines.c_str());
  ErrorWinStr(text, STR_CAPTION_WARNING);
  return false;
}

bool CDlgOptions::WriteToMachine() {
  if (!GatherOptions(true, kAllGroups)) return false;
  if (!CheckRamps()) return false;
  TWorkThread& w = gWorkThread;
  {
    std::lock_guard lock(w.WorkLock);
    // The setup block is filled only after the gathering and the ramp check have passed, and
    // before the command that sends it.
    w.LoadSetupFromOptions(XOptionsEdit);
    w.Setup.Header = 0;
  }
  if (!CheckMxPort(false, &XOptionsEdit)) return false;
  const int result = RunMachineCommand(MCMD_WRSETUP, -1);
  if (w.Results.MCmdExitCode == EXIT_BOARDDIF) {
    if (ApplyDifference()) {
      std::lock_guard lock(w.WorkLock);
      AdoptMachineBoard(XOptionsEdit, w.Link.ReportedBoard, w.Link.ReportedDrive,
                        &w.Results.SetDifWords[0]);
    }
    FillControls(false);
  }
  if (!result) return false;
  {
    // The machine id the command stored is the machine part's as well.
    std::lock_guard lock(w.WorkLock);
    XOptionsEdit.SetupHeader = XOptions.SetupHeader;
  }
  Opening.CopyMachinePart(XOptionsEdit);
  FillControls(false);
  return true;
}

void CDlgOptions::OnReadSettings() {
  ReadFromMachine();
  FillControls(false);
}

void CDlgOptions::OnWriteToMachine() {
  if (TestDataTurnedOn()) ErrorWinId(kDataAcquisition, STR_CAPTION_WARNING);
  WriteToMachine();
  ShowMachineId();
  update();
}

void CDlgOptions::accept() {
  if (TestDataTurnedOn()) ErrorWinId(kDataAcquisition, STR_CAPTION_WARNING);
  if (!GatherOptions(true, kAllGroups)) return;
  if (!CheckRamps()) return;
  // OPTDLG_NO_MACHINE rules out writing, even together with the force flag. Otherwise a changed
  // machine part or the force flag leads to the question, which OPTDLG_CLOSE_AFTER skips.
  if (!(StartFlags & OPTDLG_NO_MACHINE) &&
      ((StartFlags & OPTDLG_FORCE_MACHINE) || !XOptions.SameMachinePart(Opening))) {
    if ((StartFlags & OPTDLG_CLOSE_AFTER) ||
        YesNoDialogId(kAskWriteMachine, STR_CAPTION_WARNING,
                      MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES) {
      WriteToMachine();
    }
    // The scanned surface was measured with the machine as it was.
    DropScanGridOnMachineChange(Opening, true);
  }
  int32_t difWord0 = 0;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    difWord0 = gWorkThread.Results.SetDifWords[0];
  }
  if (IsPowerSourceChange(OpeningPwr, XOptions.Pwr, difWord0, gWorkThread.Results.IsSettingsFromMx))
    ResetMaterialsForPowerSource(XOptions);
  ReadAddCfgFiles(XOptions);
  WriteCfgFile(GetDataPath(GetCfgFileName()), XOptions, CFG_ALL_SECTIONS);
  done(IDOK);
}

void CDlgOptions::reject() { done(IDCANCEL); }

void CDlgOptions::OnTimer() {
  if (!isVisible()) return;
  // Ticks before the dialog is visible are ignored; stopping here makes the start actions run
  // once.
  Timer.stop();
  if (StartFlags & OPTDLG_CONFIG_PAGE) {
    ConfigPageMark = (StartFlags & OPTDLG_MARK_MODEL) != 0;
    const bool confirmed = RunConfigPage();
    ConfigPageMark = false;
    // A cancelled page has already closed the dialog inside RunConfigPage, hence the visibility
    // test before reject.
    if (StartFlags & OPTDLG_CLOSE_AFTER) {
      if (confirmed) {
        accept();
      } else if (isVisible()) {
        reject();
      }
    }
    return;
  }
  if (StartFlags & OPTDLG_ASK_SEND) {
    YesNoDialogId(kAskSend, STR_CAPTION_WARNING, MB_OK | MB_ICONWARNING);
    return;
  }
  if (StartFlags & OPTDLG_TAKE_BOARD) {
    TWorkThread& w = gWorkThread;
    // The difference words are kept across the read and put back, so that the last FillControls
    // marks the differences known before it.
    std::array<int32_t, N_SETDIF_WORDS> words;
    {
      std::lock_guard lock(w.WorkLock);
      words = w.Results.SetDifWords;
    }
    const bool taken = w.Results.IsSettingsFromMx;
    ReadFromMachine();
    {
      std::lock_guard lock(w.WorkLock);
      w.Results.SetDifWords = words;
    }
    w.Results.IsSettingsFromMx = taken;
    FillControls(false);
  }
}

// Fills opening only after OK; on cancel the caller's record stays untouched.
bool RunOptionsDialog(QWidget* parent, int startFlags, TOptions* opening) {
  CDlgOptions dlg(parent, startFlags);
  if (dlg.exec() != IDOK) return false;
  if (opening) *opening = dlg.OpeningCopy();
  return true;
}
