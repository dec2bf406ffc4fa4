/*
 * Maps a whole file and owns the mapping until Close, the next Open or destruction; pointers and
 * views into Data() are invalid after that.
 */
#include "toolpath/dxf/dxf_file_map.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/files/regular_file.h"

TDxfFileMap::~TDxfFileMap() { Close(); }

bool TDxfFileMap::Open(const std::string& path) {
  Close();
  const int fd = OpenRegularFile(path, false);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  // mmap refuses a length of zero, so an empty file skips it and still succeeds with null Data().
  if (ok && st.st_size > 0) {
    // The mapping outlives the descriptor, which is closed below on success and failure alike.
    void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (p == MAP_FAILED) {
      ok = false;
    } else {
      // The reader walks the file once from its start.
      ::madvise(p, static_cast<size_t>(st.st_size), MADV_SEQUENTIAL);
      Bytes = static_cast<const char*>(p);
      Length = static_cast<size_t>(st.st_size);
    }
  }
  ::close(fd);
  return ok;
}

void TDxfFileMap::Close() {
  if (Bytes) ::munmap(const_cast<char*>(Bytes), Length);
  Bytes = nullptr;
  Length = 0;
}
