/*
 * Puts the options back to defaults in separate steps that the caller joins. ReadResetBoard yields
 * the board and drive that ResetOptionsToDefaults takes, and its Stop result has to be checked
 * before anything is deleted. DeleteResetStateFiles clears the saved state both on disk and in
 * memory.
 */
#include "shell/options_reset.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "common/config/config_file_names.h"
#include "common/config/ini_state.h"
#include "common/config/recent_docs.h"
#include "common/files/data_folder.h"
#include "common/frame/message_boxes.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "link/exchange/mx_header.h"
#include "link/modal/modal_mcmd.h"
#include "link/ports/mx_port_check.h"
#include "link/wire/mx_codes.h"
#include "link/wire/work_error_text.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"

namespace {

constexpr int kWorkLayouts = 12;

void RemoveCfgFile(const char* name) {
  std::string file = name;
  MakeCfgFileName(file);
  // The result is not looked at, so a file that does not exist is passed over.
  std::remove(GetDataPath(file).c_str());
}

}  // namespace

TResetBoard ReadResetBoard() {
  TResetBoard r{XOptions.BoardIC, XOptions.DriveIC, false, false};
  if (!CheckMxPort(true)) return r;
  const bool read = DoModalMCmd(MCMD_RDSETUP, 0, MX_PORT_OF_OPTIONS, -1) != 0;
  const int exitCode = gWorkThread.Results.MCmdExitCode;
  if (exitCode == EXIT_VERDIF) {
    ErrorWinId(VersionMismatchTextId(gWorkThread.Results.IsVersionMsgNewer), STR_CAPTION_ERROR);
    r.Stop = true;
    return r;
  }
  // Any other failure returns the options' own pair, with FromMachine still false.
  if (!read && exitCode != EXIT_SETDIF && exitCode != EXIT_BOARDDIF) return r;
  // The reset takes the controller's board itself: the idle step is not to offer the settings'
  // transfer for this difference as well.
  gWorkThread.Flags.IsFinished = false;
  // The header block belongs to the work thread, so it is read under the lock, after the modal
  // command has returned.
  std::lock_guard lock(gWorkThread.WorkLock);
  GetHeaderBoard(gWorkThread.Blocks.HubHeader.data(), r.BoardIC, r.DriveIC);
  r.FromMachine = true;
  return r;
}

void DeleteResetStateFiles() {
  for (const char* name : {"imgg.kwv", "imgc.kwv", "imgcs.kwv", "imgcw.kwv"}) RemoveCfgFile(name);
  // The state file and its working layouts go by the names the program keeps them under.
  if (gIniState.FileName.empty()) ReadIniFile();
  // Numbers run from 1 to 12, and each is put into the pattern by snprintf, so the pattern must
  // take exactly one int.
  for (int i = 1; i <= kWorkLayouts; ++i) {
    char path[1024];
    std::snprintf(path, sizeof path, gIniState.WorkLayoutPattern.c_str(), i);
    std::remove(path);
  }
  std::remove(gIniState.FileName.c_str());
  // The values in memory are emptied too, otherwise they would outlive the deleted file.
  gIniState.ClearValues();
  gRecentDocs.Clear();
}

void ResetOptionsToDefaults(int boardIC, int driveIC) {
  std::remove(GetDataPath(GetCfgFileName()).c_str());
  // Copied before SetDefaults, which works on the same record, and put back after it.
  const int mode = XOptions.Mode;
  const int port = XOptions.MxPort;
  XOptions.SetDefaults(boardIC, driveIC);
  XOptions.Mode = mode;
  XOptions.MxPort = port;
}
