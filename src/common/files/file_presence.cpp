#include "common/files/file_presence.h"

#include <filesystem>
#include <unordered_map>

IFolderWatch* gFolderWatch = nullptr;

namespace {

struct TKeptPresence {
  const IFolderWatch* Watch = nullptr;
  int64_t Count = 0;
  bool Exists = false;
};

// By path; a folder a watch cannot follow keeps no answers.
std::unordered_map<std::string, TKeptPresence> gKeptFiles;

bool ExistsNow(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace

bool FileExistsKept(const std::string& path) {
  IFolderWatch* watch = gFolderWatch;
  if (!watch || path.empty()) return ExistsNow(path);
  const auto it = gKeptFiles.find(path);
  if (it != gKeptFiles.end() && it->second.Watch == watch && it->second.Count == watch->ChangeCount())
    return it->second.Exists;
  const std::string folder = std::filesystem::path(path).parent_path().string();
  if (!watch->Follow(folder.empty() ? std::string(".") : folder)) {
    gKeptFiles.erase(path);
    return ExistsNow(path);
  }
  // The count is read before the look, so that a change during it is seen at the next question.
  const int64_t count = watch->ChangeCount();
  const bool exists = ExistsNow(path);
  gKeptFiles[path] = {watch, count, exists};
  return exists;
}

void ForgetKeptFiles() { gKeptFiles.clear(); }
