// The Options dialog's Load..., Save... and Reset: option groups from and to another
// configuration file, and the defaults of a chosen board.

#include <cstdio>
#include <mutex>
#include <string>

#include "common/config/config_file.h"
#include "common/config/config_read_err.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "link/worker/work_thread.h"
#include "options/cfg_check.h"
#include "options/cfg_groups_file.h"
#include "options/ui/cfg_groups_dlg.h"
#include "options/ui/dlg_options.h"
#include "options/ui/opt_reset_dlg.h"

namespace {

constexpr int kCfgFilesFilter = 684, kMainCfgRefused = 685, kCfgLoaded = 686;
constexpr int kCfgNotOpened = 61650, kCfgNoGroups = 61651;
constexpr const char* kCfgFileExt = "cfg";

std::string FormatWithPath(int id, const std::string& path) {
  char text[2048];
  std::snprintf(text, sizeof text, LoadStr(id).c_str(), path.c_str());
  return text;
}

// The file dialog of Load (open) or Save; the chosen path, or empty when cancelled or when it
// names the running configuration's file, which is refused.
std::string ChooseCfgFile(bool save) {
  TFileDialogRequest req;
  req.Save = save;
  req.Filter = LoadStr(kCfgFilesFilter);
  req.DefaultExt = kCfgFileExt;
  if (!Ui().FileDialog(req)) return {};
  if (IsRunningCfgPath(req.FileName)) {
    ErrorWinId(kMainCfgRefused, STR_CAPTION_ERROR);
    return {};
  }
  return req.FileName;
}

}  // namespace

void CDlgOptions::OnLoadCfg() {
  // What the main page shows stays for the groups not loaded, as the page is filled again.
  if (!GatherOptions(false, 0)) return;
  const std::string path = ChooseCfgFile(false);
  if (path.empty()) return;
  TOptions read = XOptionsEdit;
  unsigned found = 0;
  switch (ReadCfgGroups(path, read, found)) {
    case TCfgGroupsRead::NotOpened:
      ErrorWinStr(FormatWithPath(kCfgNotOpened, path), STR_CAPTION_ERROR);
      return;
    case TCfgGroupsRead::Errors:
      gCfgReadErr.Report(path);
      return;
    case TCfgGroupsRead::Empty:
      ErrorWinStr(FormatWithPath(kCfgNoGroups, path), STR_CAPTION_ERROR);
      return;
    case TCfgGroupsRead::Loaded: break;
  }
  // The dialog opens on the groups chosen last; those the file lacks cannot be chosen.
  unsigned chosen = XOptions.OptSecLoad & CFG_OPTION_GROUPS;
  CDlgWrCfgFlags groups(this, &chosen, chosen, found);
  if (groups.exec() != IDOK) return;
  KeepCfgGroupsChoice(true, chosen);
  if (!chosen) return;
  TakeCfgGroups(read, XOptionsEdit, chosen);
  FillPortList();
  FillControls(false);
  Ui().SetStatusText(FormatWithPath(kCfgLoaded, path));
}

void CDlgOptions::OnSaveCfg() {
  // What the main page shows is saved, as OK would take it.
  if (!GatherOptions(false, 0)) return;
  const std::string path = ChooseCfgFile(true);
  if (path.empty()) return;
  unsigned chosen = XOptions.OptSecSave & CFG_OPTION_GROUPS;
  CDlgWrCfgFlags groups(this, &chosen, chosen, CFG_OPTION_GROUPS);
  if (groups.exec() != IDOK) return;
  KeepCfgGroupsChoice(false, chosen);
  WriteCfgFile(path, XOptionsEdit, chosen);
}

void CDlgOptions::OnReset() {
  CDlgOptReset dlg(this, XOptionsEdit.BoardIC, XOptionsEdit.DriveIC);
  if (dlg.exec() != IDYES) return;
  {
    TOptions defaults = XOptionsEdit;
    defaults.SetDefaults(dlg.BoardIC, dlg.DriveIC);
    if (XOptionsEdit.Mode >= MD_ENGRAVE && XOptionsEdit.Mode <= MD_MILL)
      defaults.Mode = XOptionsEdit.Mode;
    std::lock_guard lock(gWorkThread.WorkLock);
    XOptionsEdit = defaults;
  }
  FillControls(true);
  FillPortList();
  GatherOptions(false, OG_GROUPS | OG_REPORT);
}
