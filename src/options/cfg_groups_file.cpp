#include "options/cfg_groups_file.h"

#include <mutex>

#include "common/config/config_file.h"
#include "common/config/config_file_names.h"
#include "common/config/config_read_err.h"
#include "common/config/config_section_copy.h"
#include "common/files/data_folder.h"
#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "common/units/units.h"
#include "link/worker/work_thread.h"

bool IsRunningCfgPath(const std::string& path) {
  return path == GetDataPath(GetCfgFileName());
}

TCfgGroupsRead ReadCfgGroups(const std::string& path, TOptions& scratch, unsigned& found) {
  // The reader sets the amplitude scale and the tools' divider shifts from the record it read;
  // a file merely looked at must not change them.
  const TAmpScale amp = gAmpScale;
  const auto shifts = gToolShiftDiff;
  found = CFG_OPTION_GROUPS;
  const bool ok = ReadCfgFile(path, scratch, &found);
  gAmpScale = amp;
  gToolShiftDiff = shifts;
  if (!gCfgReadErr.IsOpened) return TCfgGroupsRead::NotOpened;
  if (!ok) return TCfgGroupsRead::Errors;
  found &= CFG_OPTION_GROUPS;
  return found ? TCfgGroupsRead::Loaded : TCfgGroupsRead::Empty;
}

void TakeCfgGroups(const TOptions& read, TOptions& edit, unsigned chosen) {
  // The work mode changes only through the mode switch, which changes the windows with it.
  const int mode = edit.Mode;
  std::lock_guard lock(gWorkThread.WorkLock);
  CopyCfgSections(read, edit, chosen & CFG_OPTION_GROUPS);
  edit.Mode = mode;
}

void KeepCfgGroupsChoice(bool load, unsigned chosen) {
  std::lock_guard lock(gWorkThread.WorkLock);
  unsigned TOptions::*field = load ? &TOptions::OptSecLoad : &TOptions::OptSecSave;
  XOptions.*field = chosen;
  XOptionsEdit.*field = chosen;
}
