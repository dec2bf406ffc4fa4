// Fuzz target of the G-code reader: any bytes, parsed as the reader parses a file that fits one
// chunk (no pool of threads, no command or snapshot file: the commands go to memory), never
// crash the parse or the command generation; a program parsed whole is then parsed again as the
// listing parses its first block.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/files/data_folder.h"
#include "fuzz_scratch.h"
#include "toolpath/gcode/gcode_errors.h"
#include "toolpath/model/line_block.h"
#include "toolpath/model/toolpath.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string home = MakeFuzzFolder("gcode_read_fuzz");
  setenv("HOME", home.c_str(), 1);
  ResetDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size >= G_CHUNK_BYTES) return 0;
  TToolpath& tp = gToolpath;
  tp.Reset(false, false);
  tp.FileSize = static_cast<int64_t>(size);
  // The commands stay in memory. The line snapshots are not written: the parse only appends them
  // (a few per input here) and reads none back, and the record file's write buffer, megabytes
  // taken and freed per input, would cost the run ten times what the parse does.
  TCmdList cmds;
  tp.CmdSink = &cmds;
  tp.PrepareCmdList(true);
  std::vector<char> text(data, data + size);
  TGState state;
  state.Init();
  TVecCmd buffer{};
  int carry = 0;
  int lines = 0;
  const int code = tp.ParseBlock(text.data(), static_cast<int>(size), carry, state, 0, lines, &buffer,
                           nullptr, nullptr);
  tp.CmdSink = nullptr;
  if (code == GERR_NONE && carry == 0 && lines > 0) {
    // The listing's parse of the first block, from the state the file starts with.
    static std::vector<TGWords> words(G_BLOCK_LINES);
    static std::vector<TGSpan> spans(static_cast<size_t>(G_BLOCK_LINES) * G_SPANS_PER_LINE);
    // The listing's block buffer has room behind the text, where the parse ends the last line.
    std::vector<char> again(data, data + size);
    again.resize(size + 4);
    TGState start;
    start.Init();
    int listed = 0;
    tp.ParseBlock(again.data(), static_cast<int>(size), carry, start, 0, listed, nullptr,
                  words.data(), spans.data());
  }
  tp.Reset(false, false);
  SetGErrLine(nullptr);
  return 0;
}
