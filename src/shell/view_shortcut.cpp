/*
 * Creates the shortcut first and the configuration file second, so a failed write has a shortcut
 * to take back. Either way the outcome becomes a status text, and a box as well when no work runs.
 */
#include "shell/view_shortcut.h"

#include <cstdio>
#include <filesystem>

#include "common/config/config_file.h"
#include "common/config/config_file_names.h"
#include "common/config/config_sections.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "link/search/cfg_shortcut.h"
#include "link/search/machine_wizard.h"
#include "link/worker/work_queries.h"

namespace {

constexpr int kViewCfg = 0;
constexpr int STR_SHORTCUT_MADE = 939;
constexpr int STR_SHORTCUT_FAILED = 940;

bool MakeViewCfgFile() {
  const std::string path = CfgFilePath(kViewCfg);
  std::error_code ec;
  // A missing file and a failed check both give false, but only the failed check sets ec. Stopping
  // on it keeps defaults from being written over settings that may exist.
  if (std::filesystem::exists(path, ec)) return true;
  if (ec) return false;
  return WriteCfgFile(path, TOptions(), CFG_ALL_SECTIONS);
}

}  // namespace

bool CreateViewShortcut() {
  bool made = CreateCfgShortcut(kViewCfg) != 0;
  if (made && !MakeViewCfgFile()) {
    DeleteCfgShortcut(kViewCfg);
    made = false;
  }
  const bool busy = IsWorkRunning(true);
  if (made) {
    // "Vorblen %s(0)" with the version 12.2A without its letter.
    std::string version = GetVersionText();
    version.pop_back();
    char text[512];
    // The loaded string is itself the format, so it may hold no field but one %s. Text beyond 511
    // bytes is cut.
    std::snprintf(text, sizeof text, LoadStr(STR_SHORTCUT_MADE).c_str(), version.c_str());
    Ui().SetStatusText(text);
    if (!busy) YesNoDialog(text, STR_CAPTION_INFO, MB_OK | MB_ICONINFORMATION);
    return true;
  }
  const std::string text = LoadStr(STR_SHORTCUT_FAILED);
  Ui().SetStatusText(text);
  if (!busy) ErrorWin(text);
  return false;
}
