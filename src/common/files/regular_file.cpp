/*
 * Opens files through one common check: the descriptor is opened without blocking, then
 * KeepIfRegular examines it, closes it unless it is a regular file, and restores blocking. The
 * stream functions wrap a descriptor that passed this check, and errno is carried across the
 * closing calls.
 */
#include "common/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The descriptor of a file opened without blocking, kept when it is a regular file (blocking
// again, and emptied when asked) and closed otherwise, with errno saying why.
int KeepIfRegular(int fd, bool truncate) {
  if (fd < 0) return -1;
  struct stat st {};
  int refusal = 0;
  // Truncation is the last step, after the type check, so a refused file is never emptied; the
  // openers therefore do without O_TRUNC.
  if (fstat(fd, &st) != 0)
    refusal = errno;
  else if (!S_ISREG(st.st_mode))
    refusal = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  else if (const int flags = fcntl(fd, F_GETFL);
           flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
           (truncate && ftruncate(fd, 0) != 0))
    refusal = errno;
  if (refusal == 0) return fd;
  // close may overwrite errno, so the saved reason is put back after it.
  close(fd);
  errno = refusal;
  return -1;
}

}  // namespace

int OpenRegularFile(const std::string& path, bool writable) {
  const int access = writable ? O_RDWR : O_RDONLY;
  const int fd = open(path.c_str(), access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  return KeepIfRegular(fd, false);
}

std::FILE* OpenRegularFileStream(const std::string& path) {
  const int fd = OpenRegularFile(path, false);
  if (fd < 0) return nullptr;
  std::FILE* f = fdopen(fd, "rb");
  // A failed fdopen does not take over the descriptor, so it has to be closed here; on success
  // fclose closes it.
  if (!f) {
    const int err = errno;
    close(fd);
    errno = err;
  }
  return f;
}

bool ReadRegularFile(const std::string& path, std::string& bytes, int64_t maxBytes) {
  bytes.clear();
  const int fd = OpenRegularFile(path, false);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = fstat(fd, &st) == 0;
  // Refuses an oversized file before reading; the test in the loop catches one that grows past the
  // limit later.
  if (ok && st.st_size > maxBytes) {
    ok = false;
    errno = EFBIG;
  }
  // A file that grows while it is read is read to its end, within the limit.
  char buf[65536];
  while (ok) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    // A read error ends the loop with the part read so far still in bytes.
    if (n < 0) ok = false;
    if (n <= 0) break;
    if (static_cast<int64_t>(bytes.size()) + n > maxBytes) {
      ok = false;
      errno = EFBIG;
      break;
    }
    bytes.append(buf, static_cast<size_t>(n));
  }
  const int err = errno;
  close(fd);
  errno = err;
  return ok;
}

int CreateRegularFile(const std::string& path, bool readable, bool append) {
  const int access = (readable ? O_RDWR : O_WRONLY) | (append ? O_APPEND : 0);
  const int fd =
      open(path.c_str(), access | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
  return KeepIfRegular(fd, !append);
}

int OpenRegularFileInPlace(const std::string& path) {
  const int fd =
      open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
  return KeepIfRegular(fd, false);
}

std::FILE* CreateRegularFileStream(const std::string& path, const char* mode) {
  // A plus in the mode asks for reading too, as in "w+b". fdopen does not truncate, so the
  // emptying happens in this call.
  const int fd = CreateRegularFile(path, std::strchr(mode, '+') != nullptr);
  if (fd < 0) return nullptr;
  std::FILE* f = fdopen(fd, mode);
  if (!f) {
    const int err = errno;
    close(fd);
    errno = err;
  }
  return f;
}
