/*
 * Finds the folder for the program's own files once, keeps it in a global and builds paths from
 * it. GetDataPath starts the search on first use; FindOnce tries the home and program folders,
 * then /tmp, and keeps the error of a failed creation. One mutex guards the folder and that error
 * together, while the warning flag is atomic because it is tested outside the lock.
 */
#include "common/files/data_folder.h"

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <string_view>

#include "common/config/config_file_names.h"
#include "common/frame/message_boxes.h"
#include "common/files/user_folders.h"
#include "common/texts/caption_ids.h"

namespace {

constexpr const char* kDataFolderName = "vorblen";
constexpr int kNotHardDriveMsg = 893;
constexpr const char* kLastResortDir = "/tmp";

std::mutex gDataDirLock;
std::string gDataDir;
int gMakeError = 0;
std::atomic<bool> gRemovableWarned{false};

bool IsAbsolute(const std::string& dir) { return !dir.empty() && dir[0] == '/'; }

std::string WithSlash(std::string dir) {
  // back() needs a text that is not empty; the IsAbsolute test before the call sees to that.
  if (dir.back() != '/') dir += '/';
  return dir;
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links, so a link to a folder counts as a folder.
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ProgramDir() {
  std::string exe = GetExePath();
  std::size_t slash = exe.rfind('/');
  return slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
}

void FindOnce() {
  std::lock_guard lock(gDataDirLock);
  // Another thread may have finished the search while this one waited for the lock.
  if (!gDataDir.empty()) return;
  gDataDir = FindDataFolderIn(GetHomeDir(), ProgramDir(), &gMakeError);
  // Neither a home nor a readable program path: the system's temporary folder keeps the data
  // folder absolute rather than relative to wherever the program was started.
  if (gDataDir.empty()) gDataDir = FindDataFolderIn(kLastResortDir, "", &gMakeError);
}

}  // namespace

std::string FindDataFolderIn(const std::string& home, const std::string& programDir,
                             int* makeError) {
  if (makeError) *makeError = 0;
  std::string candidates[2];
  int n = 0;
  for (const std::string* dir : {&home, &programDir})
    if (IsAbsolute(*dir)) candidates[n++] = WithSlash(*dir) + kDataFolderName;
  if (n == 0) return {};
  // Both places are searched before anything is made, so an existing folder beside the program is
  // preferred to a new one in the home folder.
  for (int i = 0; i < n; ++i)
    if (IsDirectory(candidates[i])) return candidates[i] + '/';
  // A folder that cannot be made is still the data folder: the start-up tells the user what
  // cannot be saved, and each file then fails on its own.
  if (mkdir(candidates[0].c_str(), 0755) != 0 && makeError) *makeError = errno;
  return candidates[0] + '/';
}

bool IsRemovableMediaPath(const std::string& path) {
  std::string_view p(path);
  return p.starts_with("/media/") || p.starts_with("/run/media/");
}

void FindDataFolder() {
  // FindOnce has released the lock when it returns, so the message box below does not block other
  // users of the data folder.
  FindOnce();
  if (IsRemovableMediaPath(GetExePath()) && !gRemovableWarned.exchange(true))
    ErrorWinId(kNotHardDriveMsg, STR_CAPTION_WARNING);
}

std::string GetDataPath(const std::string& name) {
  {
    std::lock_guard lock(gDataDirLock);
    if (!gDataDir.empty()) return gDataDir + name;
  }
  // Must run with the lock released: FindOnce takes the same mutex, which is not recursive, and
  // would deadlock.
  FindDataFolder();
  std::lock_guard lock(gDataDirLock);
  return gDataDir + name;
}

int GetDataFolderMakeError() {
  // Called only to make the search happen; before it, gMakeError says nothing.
  GetDataPath("");
  std::lock_guard lock(gDataDirLock);
  return gMakeError;
}

void ResetDataFolder() {
  std::lock_guard lock(gDataDirLock);
  gDataDir.clear();
  gMakeError = 0;
  gRemovableWarned.store(false);
}

std::string GetCfgDataPath(const std::string& name) {
  std::string n = name;
  MakeCfgFileName(n);
  return GetDataPath(n);
}
