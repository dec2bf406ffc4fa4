// The text of a block of 1024 source lines, read again from the file and parsed without making
// commands, for replaying a line's state and for the listing. Two line caches hold the block of
// the wanted line and the one after it, so walking forward through the program reloads each
// block once.

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "toolpath/model/toolpath.h"

int TToolpath::FetchBlock(int block, TLineBlock& cache) {
  cache.Clear();
  if (block < 0 || block >= GetSnapshotCount() - 1) return 0;
  const TGState* from = States.GetItem(block);
  const TGState* to = from ? States.GetItem(block + 1) : nullptr;
  if (!to) return 0;
  const TGState start = *from;
  return ParseLineBlock(block, start, *to, cache);
}

int TToolpath::ParseLineBlock(int block, const TGState& start, const TGState& end,
                              TLineBlock& cache) {
  cache.Clear();
  if (!File) return 0;
  const int64_t bytes = int64_t{end.Offset} - start.Offset;
  const int lines = end.Line - start.Line;
  if (bytes < 0 || lines < 0 || lines > G_BLOCK_LINES) return 0;
  const int64_t room = std::max<int64_t>(MaxBlockText, bytes + 4);
  if (static_cast<int64_t>(cache.Text.size()) < bytes + 4 || cache.Words.size() < G_BLOCK_LINES)
    cache.Init(static_cast<int>(room));
  // pread leaves the stream's position alone, so blocks may be read beside each other.
  const int fd = fileno(File.get());
  int64_t got = 0;
  while (got < bytes) {
    const ssize_t n = pread(fd, cache.Text.data() + got, static_cast<size_t>(bytes - got),
                            static_cast<off_t>(start.Offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return 0;
    got += n;
  }
  TGState state = start;
  int carry = 0;
  int lineIndex = start.Line;
  const int res = ParseBlock(cache.Text.data(), static_cast<int>(bytes), carry, state, start.Offset,
                             lineIndex, nullptr, cache.Words.data(), cache.Spans.data());
  if (res != 0 || carry != 0 || lineIndex - start.Line != lines) return 0;
  cache.Block = block;
  cache.LineCount = lines;
  cache.Snapshot = start;
  return 1;
}

void TToolpath::FetchLineBlock(int line) {
  if (line < 0 || line >= LineCount) return;
  const int block = line / G_BLOCK_LINES;
  if (LineCache[0].Block == block) return;
  if (LineCache[1].Block == block)
    std::swap(LineCache[0], LineCache[1]);
  else
    FetchBlock(block, LineCache[0]);
  // The second cache holds the block after it, when there is one.
  if (block + 1 >= GetSnapshotCount() - 1)
    LineCache[1].Clear();
  else if (LineCache[1].Block != block + 1)
    FetchBlock(block + 1, LineCache[1]);
}
