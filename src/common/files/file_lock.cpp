#include "common/files/file_lock.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "common/files/data_folder.h"
#include "common/files/regular_file.h"

TFileLock::TFileLock(const std::string& lockPath) {
  // Never through a link, never a pipe: the lock file is the program's own regular file.
  const int fd = OpenRegularFileInPlace(lockPath);
  if (fd < 0) return;
  int done = -1;
  do done = flock(fd, LOCK_EX);
  while (done != 0 && errno == EINTR);
  if (done != 0) {
    close(fd);
    return;
  }
  Fd = fd;
}

TFileLock::~TFileLock() {
  if (Fd >= 0) close(Fd);
}

std::string DataFolderLockPath() { return GetDataPath("folder.lock"); }
