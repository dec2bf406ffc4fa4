#pragma once
// A program handed to a read pipeline in pieces of a few lines, each piece one batch: batches
// that small put every guessed start to the test.

#include <string>

#include "toolpath/gcode/read_pipeline.h"
#include "toolpath/model/toolpath.h"

// Parses the program onto tp's pipeline from state, line and buffer on; answers the first
// non-zero code of a piece, 0 when every piece parsed.
inline int ParseInBatches(TToolpath& tp, TReadPipeline& pipeline, std::string& text,
                          int linesPerBatch, TGState& state, int& line, TVecCmd& buffer) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = pos;
    for (int k = 0; k < linesPerBatch && end < text.size(); ++k) end = text.find('\n', end) + 1;
    TGenBatch* batch = pipeline.Begin(state);
    tp.LineSink = batch;
    int carry = 0;
    const int code = tp.ParseBlock(text.data() + pos, static_cast<int>(end - pos), carry, state,
                                   static_cast<int32_t>(pos), line, &buffer, nullptr, nullptr);
    tp.LineSink = nullptr;
    pipeline.Submit(batch);
    if (code) return code;
    pos = end;
  }
  return 0;
}
