#include "common/files/kept_file_view.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The bytes mapped at a time: few calls over a large file, and little of it resident at once
// (mapped pages count as the program's memory while mapped).
constexpr int64_t kWindowBytes = 4 << 20;

int64_t PageBytes() {
  static const int64_t page = [] {
    const long p = sysconf(_SC_PAGESIZE);
    return p > 0 ? static_cast<int64_t>(p) : int64_t{4096};
  }();
  return page;
}

}  // namespace

void TKeptFileView::Open(int fd, int64_t bytes, TMapFn map) {
  Close();
  Fd = fd;
  Bytes = bytes;
  Map = std::move(map);
}

void TKeptFileView::Close() {
  Unmap();
  Fd = -1;
  Bytes = 0;
}

void TKeptFileView::Unmap() {
  if (View) munmap(View, static_cast<size_t>(ViewEnd - ViewStart));
  View = nullptr;
  ViewStart = ViewEnd = 0;
}

bool TKeptFileView::MapAt(int64_t offset) {
  Unmap();
  const int64_t start = offset - offset % PageBytes();
  const int64_t end = std::min(start + kWindowBytes, Bytes);
  void* view = Map(static_cast<size_t>(end - start), PROT_READ, Fd, static_cast<off_t>(start));
  if (view == MAP_FAILED) return false;
  View = static_cast<uint8_t*>(view);
  ViewStart = start;
  ViewEnd = end;
  // Left to fault in as it is read: the file was written in whole buffers, which the system
  // keeps in large pages that one fault maps at once; making the window resident ahead walks
  // it page by page and measured several times as costly in the system.
  return true;
}

template <class F>
bool TKeptFileView::Visit(int64_t offset, size_t size, F&& piece) {
  while (size > 0) {
    if (!View || offset < ViewStart || offset >= ViewEnd) {
      if (!MapAt(offset)) return false;
    }
    const size_t n = std::min(size, static_cast<size_t>(ViewEnd - offset));
    if (!piece(View + (offset - ViewStart), n)) return true;
    offset += static_cast<int64_t>(n);
    size -= n;
  }
  return true;
}

bool TKeptFileView::Holds(int64_t offset, const void* data, size_t size) {
  if (Fd < 0 || offset < 0 || offset + static_cast<int64_t>(size) > Bytes) return false;
  const auto* from = static_cast<const uint8_t*>(data);
  bool same = true;
  const bool mapped = Visit(offset, size, [&](const uint8_t* kept, size_t n) {
    same = std::memcmp(kept, from, n) == 0;
    from += n;
    return same;
  });
  return mapped && same;
}
