/*
 * Repeats the system's read and write calls until the whole size is moved, since one call may move
 * less than asked.
 */
#include "link/worklist/work_log_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

TWorkLogFd::~TWorkLogFd() {
  // A failed open may be held too: a negative descriptor is not closed.
  if (Fd >= 0) close(Fd);
}

bool WlReadAt(int fd, void* data, size_t size, off_t at) {
  auto* p = static_cast<uint8_t*>(data);
  while (size > 0) {
    const ssize_t n = pread(fd, p, size, at);
    // Zero means the end of the file, so a range running past it fails, with the buffer perhaps
    // partly filled.
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
    at += n;
  }
  return true;
}

bool WlWriteAt(int fd, const void* data, size_t size, off_t at) {
  const auto* p = static_cast<const uint8_t*>(data);
  while (size > 0) {
    const ssize_t n = pwrite(fd, p, size, at);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
    at += n;
  }
  return true;
}

bool WlWriteAll(int fd, const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  while (size > 0) {
    // Advances the descriptor's own position, so successive calls write one block after another.
    const ssize_t n = write(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

int64_t WlFileLength(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 ? st.st_size : -1;
}
