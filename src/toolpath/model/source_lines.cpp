/*
 * Walks the program with pread through one buffer. Next cuts lines from the bytes between Pos and
 * End and calls Refill when no line feed is left there; Refill slides the unread tail to the front
 * and reads on at Offset. A failed read sets Error, which ends the walk for good.
 */
#include "toolpath/model/source_lines.h"

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "toolpath/model/toolpath.h"

namespace {

// Reads this large keep the walk at the disk's pace; a line is at most a few hundred bytes.
constexpr size_t kBufferBytes = size_t{4} << 20;

}  // namespace

TSourceLines::TSourceLines(const TToolpath& tp) : Size(tp.FileSize), Buffer(kBufferBytes) {
  if (tp.File) Fd = fileno(tp.File.get());
  Error = Fd < 0;
}

bool TSourceLines::Refill() {
  if (Pos > 0) {
    std::memmove(Buffer.data(), Buffer.data() + Pos, End - Pos);
    End -= Pos;
    Pos = 0;
  }
  while (End < Buffer.size() && Offset < Size) {
    const size_t want = static_cast<size_t>(
        std::min<int64_t>(static_cast<int64_t>(Buffer.size() - End), Size - Offset));
    const ssize_t n = pread(Fd, Buffer.data() + End, want, static_cast<off_t>(Offset));
    if (n < 0 && errno == EINTR) continue;
    // End of file counts as a failure too, since Offset is still short of Size here.
    if (n <= 0) {
      Error = true;
      return false;
    }
    End += static_cast<size_t>(n);
    Offset += n;
  }
  return true;
}

bool TSourceLines::Next(std::string_view& line) {
  if (Error) return false;
  const char* lf = nullptr;
  while (true) {
    lf = static_cast<const char*>(std::memchr(Buffer.data() + Pos, '\n', End - Pos));
    if (lf || Offset >= Size) break;
    // A line longer than the whole buffer is not a line the reader took.
    if (Pos == 0 && End == Buffer.size()) {
      Error = true;
      return false;
    }
    if (!Refill()) return false;
  }
  // A last line without a line feed is still returned, while a closing line feed yields no extra
  // empty line.
  if (!lf && Pos == End) return false;
  const char* start = Buffer.data() + Pos;
  size_t length = lf ? static_cast<size_t>(lf - start) : End - Pos;
  // Pos passes the full line first; the cuts below shorten only what the caller sees.
  Pos += length + (lf ? 1 : 0);
  const void* zero = std::memchr(start, 0, length);
  if (zero) length = static_cast<size_t>(static_cast<const char*>(zero) - start);
  while (length > 0 && start[length - 1] == '\r') --length;
  line = std::string_view(start, length);
  return true;
}
