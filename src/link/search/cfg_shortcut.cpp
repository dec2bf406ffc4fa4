/*
 * Writes, checks and removes the desktop entry that starts this program with one numbered
 * configuration. The file's path is derived from the number each time, so creating, checking and
 * deleting meet at the same file without any record of it. CheckCfgShortcut compares the entry
 * with the program path, switch and data folder that CreateCfgShortcut writes, so the two must be
 * changed together.
 */
#include "link/search/cfg_shortcut.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "common/files/data_folder.h"
#include "common/files/file_replace.h"
#include "common/files/user_folders.h"
#include "link/search/desktop_entry.h"
#include "common/files/regular_file.h"

namespace {

constexpr char kShortcutVersion[3] = {'1', '2', '2'};
constexpr const char* kShortcutExt = ".desktop";
// A shortcut is a few lines; a file much larger is no shortcut of ours.
constexpr int64_t kMaxShortcutBytes = 64 * 1024;

std::string CfgSwitch(int cfgNumber) { return "-cfg" + std::to_string(cfgNumber); }

bool ReadSmallFile(const std::string& path, std::string& text) {
  return ReadRegularFile(path, text, kMaxShortcutBytes);
}

}  // namespace

// Number 3 gives a name ending in "12.2(3)". The version is part of the file name, so after a
// version change the entries written before are no longer found.
std::string CfgShortcutName(int cfgNumber) {
  char name[64];
  std::snprintf(name, sizeof name, "Vorblen %c%c.%c(%d)", kShortcutVersion[0], kShortcutVersion[1],
                kShortcutVersion[2], cfgNumber);
  return name;
}

std::string CfgShortcutPath(int cfgNumber) {
  const std::string desktop = GetDesktopDir();
  // An empty path means there is no desktop folder; the callers test for it before touching a
  // file.
  if (desktop.empty()) return {};
  return desktop + "/" + CfgShortcutName(cfgNumber) + kShortcutExt;
}

int CreateCfgShortcut(int cfgNumber) {
  const std::string path = CfgShortcutPath(cfgNumber);
  const std::string exe = GetExePath();
  if (path.empty() || exe.empty()) return 0;
  std::error_code ec;
  // A failure stays in ec without an exception; the result then depends on the write below.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  const std::string text =
      MakeDesktopEntry(CfgShortcutName(cfgNumber), {exe, CfgSwitch(cfgNumber)}, GetDataPath(""));
  if (!ReplaceFileData(path, text)) return 0;
  // Desktops start only entries their owner marked executable.
  return chmod(path.c_str(), 0755) == 0 ? 1 : 0;
}

int CheckCfgShortcut(int cfgNumber, bool* exists) {
  if (exists) *exists = false;
  const std::string path = CfgShortcutPath(cfgNumber);
  std::string text;
  if (path.empty() || !ReadSmallFile(path, text)) return 0;
  const auto keys = ParseDesktopEntry(text);
  if (!keys) return 0;
  // Set once the file parses, before its keys are compared: exists true with a result of 0 means
  // an entry is there but does not match.
  if (exists) *exists = true;
  const auto exec = keys->find("Exec");
  const auto folder = keys->find("Path");
  const auto type = keys->find("Type");
  if (exec == keys->end() || folder == keys->end() || type == keys->end() ||
      type->second != "Application")
    return 0;
  const auto args = SplitExecLine(exec->second);
  const std::vector<std::string> wanted = {GetExePath(), CfgSwitch(cfgNumber)};
  // The argument list must match in number and order, so one extra argument gives 0. args is
  // tested before it is dereferenced, as a line that cannot be split has no list.
  return args && *args == wanted && folder->second == GetDataPath("") ? 1 : 0;
}

void DeleteCfgShortcut(int cfgNumber) {
  const std::string path = CfgShortcutPath(cfgNumber);
  if (!path.empty()) std::remove(path.c_str());
}
