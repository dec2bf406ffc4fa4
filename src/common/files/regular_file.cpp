#include "common/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

int OpenRegularFile(const std::string& path, bool writable) {
  const int access = writable ? O_RDWR : O_RDONLY;
  const int fd = open(path.c_str(), access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st {};
  int refusal = 0;
  if (fstat(fd, &st) != 0)
    refusal = errno;
  else if (!S_ISREG(st.st_mode))
    refusal = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  else if (const int flags = fcntl(fd, F_GETFL);
           flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
    refusal = errno;
  if (refusal == 0) return fd;
  close(fd);
  errno = refusal;
  return -1;
}
