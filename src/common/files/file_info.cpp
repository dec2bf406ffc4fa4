/*
 * Existence is asked through stat, so a dangling link counts as absent; the size is read from the
 * descriptor that was opened.
 */
#include "common/files/file_info.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/files/regular_file.h"

bool FileExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

int64_t GetFileSize64(const std::string& path) {
  const int fd = OpenRegularFile(path, false);
  if (fd < 0) return -1;
  struct stat st {};
  const bool ok = fstat(fd, &st) == 0;
  close(fd);
  return ok ? static_cast<int64_t>(st.st_size) : -1;
}
