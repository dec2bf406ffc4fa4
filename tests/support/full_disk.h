#pragma once
// A disk that takes no more data, for the tests of writers that must keep the old file and say
// why the new one was not written: while the object lives, every write of file data in this
// process fails (the file-size limit is 0, so the system answers EFBIG, "File too large").
// Files can still be made, renamed and removed. The test makes its fixtures before it.

#include <sys/resource.h>

class TFullDisk {
 public:
  TFullDisk();
  ~TFullDisk();
  TFullDisk(const TFullDisk&) = delete;
  TFullDisk& operator=(const TFullDisk&) = delete;

 private:
  rlimit Kept{};
  void (*KeptHandler)(int) = nullptr;
};
