#include "common/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/files/data_folder.h"

TFileLock::TFileLock(const std::string& lockPath) {
  // Never through a link, never a pipe: the lock file is the program's own regular file.
  const int fd = open(lockPath.c_str(),
                      O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
  if (fd < 0) return;
  struct stat st {};
  int done = -1;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    do done = flock(fd, LOCK_EX);
    while (done != 0 && errno == EINTR);
  }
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
