#pragma once
// One cached block of up to 1024 source lines: its text, the parsed words and the listing spans
// of each line, and the state snapshot it starts from.

#include <vector>

#include "toolpath/model/g_state.h"

constexpr int G_BLOCK_LINES = 1024;

struct TLineBlock {
  int Block = -1;  // -1 when empty
  int LineCount = 0;
  TGState Snapshot{};
  std::vector<char> Text;    // the block's bytes, as large as the largest block plus 4
  std::vector<TGWords> Words;  // G_BLOCK_LINES
  std::vector<TGSpan> Spans;   // G_BLOCK_LINES * G_SPANS_PER_LINE

  // An empty block with a text buffer of textSize bytes.
  void Init(int textSize);
  void Clear() { Block = -1; LineCount = 0; }
  // The text of line i of the block (GW_TEXT of its words), zero-terminated.
  const char* LineText(int i) const;
};
