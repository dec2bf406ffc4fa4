/*
 * Sizes a block's buffers and hands out line texts by their offsets, answering an empty string for
 * anything out of range.
 */
#include "toolpath/model/line_block.h"

#include <cstddef>

void TLineBlock::Init(int textSize) {
  Clear();
  Snapshot = TGState{};
  Text.assign(static_cast<size_t>(textSize > 0 ? textSize : 0), 0);
  Words.assign(G_BLOCK_LINES, TGWords{});
  Spans.assign(static_cast<size_t>(G_BLOCK_LINES) * G_SPANS_PER_LINE, TGSpan{});
}

const char* TLineBlock::LineText(int i) const {
  // Clear leaves Words filled, so LineCount is what hides an emptied block's old lines.
  if (i < 0 || i >= LineCount || i >= static_cast<int>(Words.size())) return "";
  const int32_t at = Words[static_cast<size_t>(i)].W[GW_TEXT];
  if (at < 0 || static_cast<size_t>(at) >= Text.size()) return "";
  return Text.data() + at;
}
