#pragma once
// A lock that running copies of the program take before they change a file they share (the
// state file's recent list and the working layouts it numbers): an exclusive advisory lock on a
// lock file, held for the lifetime of the object. The lock goes with the process, so a copy that
// dies never leaves it taken. The lock file itself stays; it holds nothing.

#include <string>

class TFileLock {
 public:
  // Waits until the lock of the file is had; when the lock file cannot be made or locked, the
  // object holds nothing and Held() says so (the caller goes on unlocked, as before).
  explicit TFileLock(const std::string& lockPath);
  ~TFileLock();
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;

  bool Held() const { return Fd >= 0; }

 private:
  int Fd = -1;
};

// The lock file of the data folder, which every copy of the program shares.
std::string DataFolderLockPath();
