/*
 * Tests whether the data folder exists and accepts a new file, words the fault for the user and
 * reports it. ReportDataFolderFault runs the check and remembers the folder it reported, so the
 * same folder is not reported twice in a row. IsInReportedDataFolder compares paths with that
 * remembered folder, and one mutex guards it.
 */
#include "common/files/data_folder_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "common/files/data_folder.h"
#include "common/files/file_replace.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"

namespace {

constexpr int kWriteFailedMsg = 857;
constexpr int kCannotMakeMsg = 61101;
constexpr int kCannotWriteMsg = 61102;
constexpr int kNotSavedMsg = 61103;

std::mutex gReportLock;
std::string gReportedFolder;

// The text from the string table has to take two strings, the folder first and the system's error
// text second. A result over 1023 characters is cut.
std::string Format(int id, const std::string& folder, int error) {
  const std::string format = LoadStr(id);
  char text[1024];
  std::snprintf(text, sizeof text, format.c_str(), folder.c_str(), std::strerror(error));
  return text;
}

}  // namespace

TDataFolderCheck CheckDataFolder() {
  TDataFolderCheck check;
  check.Folder = GetDataPath("");
  struct stat st {};
  const bool found = ::stat(check.Folder.c_str(), &st) == 0;
  // Saved at once, since later calls may change errno. It has a meaning only when stat failed.
  const int statError = errno;
  if (!found || !S_ISDIR(st.st_mode)) {
    check.Fault = TDataFolderFault::CannotMake;
    const int makeError = GetDataFolderMakeError();
    // The reason the folder could not be made comes first; without one, something that is there
    // but is no folder gives ENOTDIR, and otherwise stat's own error is used.
    check.Error = makeError ? makeError : found ? ENOTDIR : statError;
    return check;
  }
  std::string probe;
  // Making a real file is the test, because permission bits would not show a file system mounted
  // read-only. The probe is closed and removed again below.
  const int fd = CreateTempFileBeside(check.Folder + "write-test", probe);
  if (fd < 0) {
    check.Fault = TDataFolderFault::CannotWrite;
    check.Error = errno;
    return check;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return check;
}

std::string DataFolderFaultText(const TDataFolderCheck& check) {
  switch (check.Fault) {
    case TDataFolderFault::CannotMake:
      return Format(kCannotMakeMsg, check.Folder, check.Error) + "\n" + LoadStr(kNotSavedMsg);
    case TDataFolderFault::CannotWrite:
      return LoadStr(kWriteFailedMsg) + "\n\n" + Format(kCannotWriteMsg, check.Folder, check.Error) +
             "\n" + LoadStr(kNotSavedMsg);
    default:
      return {};
  }
}

bool ReportDataFolderFault() {
  const TDataFolderCheck check = CheckDataFolder();
  if (check.Fault == TDataFolderFault::None) return false;
  {
    std::lock_guard lock(gReportLock);
    // Comparing and storing under one lock keeps two threads from both reporting the folder. The
    // lock ends before the dialog opens, so IsInReportedDataFolder can be called meanwhile.
    if (gReportedFolder == check.Folder) return false;
    gReportedFolder = check.Folder;
  }
  YesNoDialog(DataFolderFaultText(check), STR_CAPTION_WARNING, MB_OK | MB_ICONWARNING);
  return true;
}

bool IsInReportedDataFolder(const std::string& path) {
  std::lock_guard lock(gReportLock);
  // The remembered folder ends in '/', so "/home/u/vorblen/a.txt" matches but
  // "/home/u/vorblen/sub/a.txt" does not: only files directly in the folder count.
  return !gReportedFolder.empty() && path.rfind(gReportedFolder, 0) == 0 &&
         path.find('/', gReportedFolder.size()) == std::string::npos;
}

void ResetDataFolderReport() {
  std::lock_guard lock(gReportLock);
  gReportedFolder.clear();
}
