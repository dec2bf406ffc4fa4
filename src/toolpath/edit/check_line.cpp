// The edited text read as the program reads its lines, so that a line the reader would refuse
// never gets into the file.

#include <cstring>
#include <vector>

#include "toolpath/edit/edit_line.h"
#include "toolpath/gcode/comment_start.h"
#include "toolpath/gcode/gcode_errors.h"
#include "toolpath/model/toolpath.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool GetToolpathLineText(int line, std::string& text) {
  TToolpath& t = gToolpath;
  if (line < 0 || line >= t.LineCount) return false;
  // The fetch reports no result here; a block that did not load shows as a wrong block number in
  // the first cache entry.
  t.FetchLineBlock(line);
  const TLineBlock& block = t.LineCache[0];
  if (block.Block != line / G_BLOCK_LINES) return false;
  // The index into the block is relative to the block's first line.
  text.assign(block.LineText(line - block.Snapshot.Line));
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
  return true;
}

int CheckEditedLine(const std::string& text, int action, int line, std::string& accepted) {
  // The cut comes before the trimming, so leading blanks count towards the limit.
  std::string taken = text.substr(0, EDIT_LINE_MAX_TEXT);
  size_t first = 0, last = taken.size();
  while (first < last && IsBlank(taken[first])) ++first;
  while (last > first && IsBlank(taken[last - 1])) --last;
  taken = taken.substr(first, last - first);
  if (taken.empty()) return EDIT_LINE_EMPTY;
  // Example: "G1 X5 ; cut" gives words 6 and, without the blank, end 5. A line that is only a
  // comment gives end 0 and skips the reader.
  const int words = GCommentStart(taken.data(), static_cast<int>(taken.size()));
  int end = words;
  while (end > 0 && IsBlank(taken[static_cast<size_t>(end) - 1])) --end;
  if (end > 0) {
    TGState state{};
    if (!gToolpath.GetLineState(line, state, action == EDIT_LINE_INSERT_AFTER))
      return GERR_COMMAND;
    // The reader gets its own writable, terminated copy, so taken keeps the operator's text for
    // accepted and for the error message.
    std::vector<char> buffer(taken.begin(), taken.begin() + end);
    buffer.push_back('\0');
    int length = end;
    TGWords parsed;
    InitGWords(parsed);
    const int code = gToolpath.ParseLine(buffer.data(), length, parsed, state, nullptr);
    if (code != GERR_NONE) {
      // The error buffer keeps the first text it is given, so an older failure has to be cleared
      // before this one is stored.
      SetGErrLine(nullptr);
      KeepGErrLine(taken.data(), end);
      return code;
    }
  }
  accepted = taken;
  return 0;
}
