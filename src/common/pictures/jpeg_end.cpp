#include "common/pictures/jpeg_end.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

namespace {

constexpr int MARKER_SOI = 0xD8;
constexpr int MARKER_EOI = 0xD9;
constexpr int MARKER_SOS = 0xDA;
constexpr int MARKER_TEM = 0x01;

bool IsRestartMarker(int m) { return m >= 0xD0 && m <= 0xD7; }

// The file's bytes one at a time from its start, read in blocks at explicit offsets.
class TJpegBytes {
 public:
  explicit TJpegBytes(int fd) : Fd(fd) {}

  // The next byte, or -1 at the end of the file or on a read error.
  int Next() {
    if (Pos == Len && !Fill()) return -1;
    return Block[Pos++];
  }

  // Skips count bytes; a skip past the end of the file shows at the next byte.
  void Skip(uint64_t count) {
    const uint64_t buffered = Len - Pos;
    if (count <= buffered) {
      Pos += static_cast<size_t>(count);
      return;
    }
    Offset += count - buffered;
    Pos = Len = 0;
  }

 private:
  bool Fill() {
    ssize_t got;
    do got = pread(Fd, Block, sizeof Block, static_cast<off_t>(Offset));
    while (got < 0 && errno == EINTR);
    if (got <= 0) return false;
    Offset += static_cast<uint64_t>(got);
    Pos = 0;
    Len = static_cast<size_t>(got);
    return true;
  }

  int Fd;
  uint64_t Offset = 0;  // of the byte after the block
  unsigned char Block[1 << 16];
  size_t Pos = 0, Len = 0;
};

// The marker code after the 0xFF bytes that introduce it; -1 at the end of the file.
int MarkerAfterFill(TJpegBytes& in) {
  int m;
  do m = in.Next();
  while (m == 0xFF);
  return m;
}

// Reads through compressed data to the marker that ends it, past stuffed zero bytes and
// restart markers; -1 at the end of the file.
int MarkerAfterScan(TJpegBytes& in) {
  for (;;) {
    const int b = in.Next();
    if (b < 0) return -1;
    if (b != 0xFF) continue;
    const int m = MarkerAfterFill(in);
    if (m != 0 && !IsRestartMarker(m)) return m;
  }
}

}  // namespace

bool JpegEndsComplete(int fd) {
  TJpegBytes in(fd);
  if (in.Next() != 0xFF || in.Next() != MARKER_SOI) return false;
  int m = -2;  // no marker read ahead
  for (;;) {
    if (m == -2) {
      if (in.Next() != 0xFF) return false;
      m = MarkerAfterFill(in);
    }
    if (m < 0) return false;
    if (m == MARKER_EOI) return true;
    const int code = m;
    m = -2;
    if (IsRestartMarker(code) || code == MARKER_TEM) continue;
    const int hi = in.Next();
    const int lo = in.Next();
    if (lo < 0) return false;
    const int length = hi << 8 | lo;
    if (length < 2) return false;
    in.Skip(static_cast<uint64_t>(length - 2));
    if (code == MARKER_SOS) m = MarkerAfterScan(in);
  }
}
