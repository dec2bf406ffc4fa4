/*
 * Packs the files a fault report needs into numbered cabinets in the data folder and tells the
 * user how it went. A save first takes the run flag, then deletes the cabinets of earlier runs,
 * collects the paths and hands them to the cabinet writer as one job. Deleting before packing
 * matters: a shorter run would otherwise leave higher-numbered volumes of an older one beside its
 * own.
 */
#include "shell/error_logs/error_log_archive.h"

#include <atomic>
#include <cstdio>
#include <filesystem>

#include "common/cabinet/cab_volumes.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/frame/write_failure.h"
#include "common/files/data_folder.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/seams/view_services.h"
#include "shell/error_logs/error_log_files.h"

namespace {

constexpr int kArchiveFailed = 707;  // "Error creating CAB archive, code: %d / %d"
constexpr int kArchiveSaved = 710;   // "Error log files saved in folder: "%s""
constexpr const char* kVolumePattern = "elog%03d.cab";

// True while a save runs; the exchange tests and sets it in one step, so two callers cannot both
// take it.
std::atomic<bool> gRunning{false};

// Holds the run flag for one scope. Taken records whether this guard set it, so a refused second
// call does not clear the flag of the run in progress.
class TRunGuard {
 public:
  TRunGuard() : Taken(!gRunning.exchange(true)) {}
  ~TRunGuard() {
    if (Taken) gRunning = false;
  }
  TRunGuard(const TRunGuard&) = delete;
  TRunGuard& operator=(const TRunGuard&) = delete;
  bool Taken;
};

std::string Format(int id, auto... args) {
  char text[4096];
  std::snprintf(text, sizeof text, LoadStr(id).c_str(), args...);
  return text;
}

// The comparison is case-sensitive, and a name without a number, "elog.cab", passes as well.
bool IsArchiveName(const std::string& name) {
  return name.size() >= 8 && name.starts_with("elog") && name.ends_with(".cab");
}

}  // namespace

int DeleteErrorLogArchives(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  int removed = 0;
  // The error_code overloads keep file errors from throwing: an unreadable folder ends the loop,
  // and a file that cannot be removed is left out of the count.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!IsArchiveName(it->path().filename().string())) continue;
    std::error_code kindError;
    // Directories are skipped because fs::remove would delete an empty one. symlink_status does
    // not follow links, so a link to a directory is removed as a link.
    if (it->symlink_status(kindError).type() == fs::file_type::directory) continue;
    std::error_code removeError;
    if (fs::remove(it->path(), removeError)) ++removed;
  }
  return removed;
}

bool SaveErrorLogs(bool docs, int volumeMb) {
  const TRunGuard guard;
  if (!guard.Taken || volumeMb < ELOG_MIN_VOLUME_MB || volumeMb > ELOG_MAX_VOLUME_MB) return false;
  const TWaitCursor wait;
  const std::string folder = GetDataPath("");
  DeleteErrorLogArchives(folder);

  TCabVolumesJob job;
  TCabVolumesResult result;
  if (CollectErrorLogFiles(docs, job.Paths) > 0) {
    job.Folder = folder;
    job.NamePattern = kVolumePattern;
    // Megabytes become bytes by the shift: 2 gives 2097152.
    job.VolumeBytes = static_cast<uint64_t>(volumeMb) << 20;
    result = WriteCabinetVolumes(job);
  }
  if (!result.Ok) {
    std::string text = Format(kArchiveFailed, result.Error.Oper, result.Error.Type);
    if (!result.Error.File.empty())
      text += "\n\n" + WriteFailureText(result.Error.File, result.Error.Type);
    ErrorWinStr(text, STR_CAPTION_ERROR);
    return false;
  }
  Ui().SetStatusText(Format(kArchiveSaved, folder.c_str()));
  return true;
}
