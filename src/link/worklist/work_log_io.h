#pragma once
// Whole reads and writes on a file descriptor for the work list's file operations, and the
// descriptor closed as its owner goes.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

class TWorkLogFd {
 public:
  explicit TWorkLogFd(int fd) : Fd(fd) {}
  ~TWorkLogFd();
  TWorkLogFd(const TWorkLogFd&) = delete;
  TWorkLogFd& operator=(const TWorkLogFd&) = delete;
  int Get() const { return Fd; }

 private:
  int Fd;
};

// size bytes at the offset, or false.
bool WlReadAt(int fd, void* data, size_t size, off_t at);
bool WlWriteAt(int fd, const void* data, size_t size, off_t at);
// size bytes at the descriptor's position, or false.
bool WlWriteAll(int fd, const void* data, size_t size);
// The file's length, -1 when it cannot be told.
int64_t WlFileLength(int fd);
