/*
 * Maps a regular file read-only for as long as the source object lives, so pointers into its bytes
 * must not outlast it.
 */
#include "document/psd/psd_source.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/files/regular_file.h"

TPsdSource::~TPsdSource() {
  if (Mapped) munmap(Mapped, MappedSize);
}

bool TPsdSource::Open(const std::string& path) {
  const int fd = OpenRegularFile(path, false);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = fstat(fd, &st) == 0;
  // An empty file cannot be mapped; it opens with length 0.
  if (ok && st.st_size > 0) {
    void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (p == MAP_FAILED) {
      ok = false;
    } else {
      Mapped = p;
      MappedSize = static_cast<size_t>(st.st_size);
      Bytes = static_cast<const uint8_t*>(p);
      Length = st.st_size;
    }
  }
  close(fd);
  return ok;
}
