#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "common/frame/main_frame.h"
#include "surface/relief/relief.h"
#include "surface/relief/relief_file.h"
#include "surface/relief/relief_filter.h"
#include "common/files/regular_file.h"

namespace {

// Reads len bytes at the file's start into out; false when the file is shorter or unreadable.
bool ReadAll(int fd, uint8_t* out, size_t len) {
  size_t done = 0;
  while (done < len) {
    const ssize_t n = pread(fd, out + done, len - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The relief's own file copied over the working copy. The file is read, not mapped, so that a
// header repair never writes into it; a file that fails its check or has another size leaves the
// working copy as it is.
bool RestoreRawHeights(TRelief& rel) {
  if (rel.FileName.empty()) return false;
  const int fd = OpenRegularFile(rel.FileName, false);
  if (fd < 0) return false;
  TReliefHeader h{};
  bool ok = ReadAll(fd, reinterpret_cast<uint8_t*>(&h), sizeof h) && CheckReliefHeader(h) &&
            h.Columns == rel.Columns && h.Rows == rel.Rows &&
            ReliefFileSize(h.Columns, h.Rows) == static_cast<int64_t>(rel.MapLen);
  if (ok) {
    // Read aside first: a short file must not leave half a copy behind.
    std::vector<uint8_t> bytes(rel.MapLen);
    ok = ReadAll(fd, bytes.data(), bytes.size());
    if (ok) {
      std::memcpy(rel.Map, bytes.data(), bytes.size());
      std::memcpy(rel.Hdr, &h, sizeof h);
    }
  }
  close(fd);
  return ok;
}

}  // namespace

void TRelief::SetFilterState(bool on, bool force) {
  if (!IsOpen()) return;
  if (FilterState == (on ? 1 : 0) && !force) return;
  if (FilterState != 0) {
    RestoreRawHeights(*this);
    UpdateStats();
    MakeMaskImage();
  }
  if (on) FinalInterpolation_Laser(*this);
  FilterState = on ? 1 : 0;
  if (gMainFrame) gMainFrame->ResetView3D(true);
}
