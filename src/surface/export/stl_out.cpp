/*
 * Gathers output in a string and writes it out whenever it reaches a mebibyte, remembering the
 * first write error.
 */
#include "surface/export/stl_out.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>

namespace {

constexpr size_t kFlushAt = size_t{1} << 20;

}  // namespace

// The spare 4096 bytes let a short Put pass the threshold without reallocating.
TStlOut::TStlOut(int fd) : Fd(fd) { Buf.reserve(kFlushAt + 4096); }

void TStlOut::Put(std::string_view bytes) {
  Buf.append(bytes);
  Total += static_cast<int64_t>(bytes.size());
  if (Buf.size() >= kFlushAt) Flush();
}

void TStlOut::PutFixed6(double value) {
  char text[64];
  const auto res = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
  Put(std::string_view(text, static_cast<size_t>(res.ptr - text)));
}

bool TStlOut::Flush() {
  size_t done = 0;
  while (Good && done < Buf.size()) {
    const ssize_t n = write(Fd, Buf.data() + done, Buf.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Good = false;
      Error = n < 0 ? errno : EIO;
    } else {
      done += static_cast<size_t>(n);
    }
  }
  // Emptied after a failure too, so later puts cannot pile up in memory.
  Buf.clear();
  return Ok();
}

bool TStlOut::Ok() const {
  if (!Good) errno = Error;
  return Good;
}
