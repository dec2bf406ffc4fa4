// The listing's two cached blocks: the listing shows a page from its top line, so the blocks
// around the top hold every visible line of a page shorter than 900 rows.

#include <utility>

#include "toolpath/model/toolpath.h"

namespace {

// From this many lines into a block the block after it is wanted, else the one before.
constexpr int kFarIntoBlock = 100;

}  // namespace

bool TToolpath::FetchViewBlocks(int line) {
  const int blocks = GetSnapshotCount() - 1;
  if (blocks < 1 || LineCount <= 0) return true;
  if (line < 0) line = 0;
  if (line > LineCount - 1) line = LineCount - 1;
  if (blocks == 1) {
    if (ViewCache[0].Block == 0 || ViewCache[1].Block == 0) return true;
    return FetchBlock(0, ViewCache[0]) != 0;
  }
  const int c = line / G_BLOCK_LINES;
  int want[2];
  if (line - c * G_BLOCK_LINES >= kFarIntoBlock) {
    want[0] = c;
    want[1] = c + 1 < blocks ? c + 1 : -1;
  } else if (c == 0) {
    want[0] = 0;
    want[1] = 1;
  } else {
    want[0] = c - 1;
    want[1] = c;
  }
  // A wanted block that sits in the other cache changes place instead of loading again.
  if ((want[1] >= 0 && ViewCache[0].Block == want[1]) || ViewCache[1].Block == want[0])
    std::swap(ViewCache[0], ViewCache[1]);
  bool ok = true;
  for (int i = 0; i < 2; ++i) {
    if (want[i] < 0) {
      ViewCache[i].Clear();
    } else if (ViewCache[i].Block != want[i]) {
      ok = FetchBlock(want[i], ViewCache[i]) != 0 && ok;
    }
  }
  return ok;
}

bool TToolpath::GetViewLine(int line, const char*& text, const TGSpan*& spans) const {
  if (line < 0) return false;
  const int block = line / G_BLOCK_LINES;
  const int at = line - block * G_BLOCK_LINES;
  for (const TLineBlock& b : ViewCache) {
    if (b.Block != block || at >= b.LineCount) continue;
    text = b.LineText(at);
    spans = b.Spans.data() + static_cast<size_t>(at) * G_SPANS_PER_LINE;
    return true;
  }
  return false;
}
