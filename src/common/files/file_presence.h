#pragma once
// Whether a file exists, for the questions the command rules ask on every idle pass. A folder
// watch (the Qt shell's follows the system's change notices) lets an answer be kept until
// something in the file's folder is created, deleted, moved or changes its attributes; without
// a watch, or for a folder it cannot follow, every question goes to the file system. Only the
// user-interface thread asks.

#include <cstdint>
#include <string>

class IFolderWatch {
 public:
  virtual ~IFolderWatch() = default;
  // Follows the folder from now on; false when its changes cannot be followed.
  virtual bool Follow(const std::string& folder) = 0;
  // A number that differs after every change in a followed folder.
  virtual int64_t ChangeCount() = 0;
};

// The installed watch; null for none.
extern IFolderWatch* gFolderWatch;

// Whether the file exists: kept while its folder is followed and unchanged.
bool FileExistsKept(const std::string& path);
// Forgets every kept answer (tests, and a watch that goes).
void ForgetKeptFiles();
