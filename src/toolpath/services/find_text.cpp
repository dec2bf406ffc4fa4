/*
 * Searches the toolpath's source for a text, ignoring the case of ASCII letters. FindInToolpath
 * repeats the saved search through FindNextText, which runs FindTextInLines up to twice: from the
 * line beside the current one onward, then, if the operator agrees, from the other end back to the
 * current line. FindTextInLines loads one block of raw lines at a time with ReadRawBlock and tests
 * them with LineHasText. A search that is not refused replaces the text in SavedFindText.
 */
#include "toolpath/services/find_text.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/seams/work_thread_services.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/services/cur_mill_line.h"

namespace {

constexpr int kMsgNotFound = 676;
constexpr int kAskFromBegin = 674;
constexpr int kAskFromEnd = 675;
constexpr int kMsgEmpty = 1037;
constexpr int kStatusFound = 1136;
constexpr int kTextForward = 1151;
constexpr int kTextBack = 1149;

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// One block of source lines as it stands in the file.
struct TRawBlock {
  std::vector<char> Text;
  std::vector<uint32_t> Starts;  // each line's first byte, and one past the last line's end
  int FirstLine = 0;
};

// Takes the block's extent from its own snapshot and the next one, so both must exist. On false b
// may be half filled and must not be used.
bool ReadRawBlock(TToolpath& t, int block, TRawBlock& b) {
  const TGState* from = t.States.GetItem(block);
  const TGState* to = from ? t.States.GetItem(block + 1) : nullptr;
  if (!from || !to || !t.File) return false;
  const int32_t offset = from->Offset;
  const int lines = to->Line - from->Line;
  const int64_t bytes = int64_t{to->Offset} - offset;
  if (bytes < 0 || lines < 0) return false;
  b.Text.resize(static_cast<size_t>(bytes));
  FILE* f = t.File.get();
  if (fseeko(f, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
  if (bytes > 0 && fread(b.Text.data(), 1, b.Text.size(), f) != b.Text.size()) return false;
  b.FirstLine = from->Line;
  b.Starts.clear();
  size_t pos = 0;
  // For two lines "G0" and "X1", each ended by one newline, Starts becomes 0, 3, 6. Lines missing
  // from the text start at its end and so read as empty.
  for (int i = 0; i < lines; ++i) {
    b.Starts.push_back(static_cast<uint32_t>(pos));
    const void* nl = pos < b.Text.size() ? std::memchr(b.Text.data() + pos, '\n',
                                                       b.Text.size() - pos)
                                         : nullptr;
    pos = nl ? static_cast<size_t>(static_cast<const char*>(nl) - b.Text.data()) + 1
             : b.Text.size();
  }
  b.Starts.push_back(static_cast<uint32_t>(pos));
  return true;
}

// Line i of the block without its line end.
bool RawLineHasText(const TRawBlock& b, int i, const std::string& upper) {
  size_t begin = b.Starts[static_cast<size_t>(i)], end = b.Starts[static_cast<size_t>(i) + 1];
  while (end > begin && (b.Text[end - 1] == '\n' || b.Text[end - 1] == '\r')) --end;
  return LineHasText(b.Text.data() + begin, end - begin, upper);
}

void ShowNotFound() { ErrorWinId(kMsgNotFound, STR_CAPTION_WARNING); }

}  // namespace

std::string& SavedFindText() {
  static std::string text;
  return text;
}

bool LineHasText(const char* line, size_t length, const std::string& upperText) {
  const size_t m = upperText.size();
  if (m == 0 || m > length) return false;
  const char first = upperText[0];
  // The last start tried is length - m: in "G1 X10" the text "X10" is tried up to 3, where it
  // matches.
  for (size_t i = 0; i + m <= length; ++i) {
    if (Upper(line[i]) != first) continue;
    size_t k = 1;
    while (k < m && Upper(line[i + k]) == upperText[k]) ++k;
    if (k == m) return true;
  }
  return false;
}

int FindTextInLines(const std::string& text, int line, int originLine, bool backward) {
  TToolpath& t = gToolpath;
  if (WorkThreadServices().IsWorkRunning(true) || line < 0 || line >= t.LineCount ||
      text.empty())
    return FIND_REFUSED;
  std::string upper = text.substr(0, FIND_TEXT_MAX);
  for (char& c : upper) c = Upper(c);
  // Saved before the lines are read, so a search that finds nothing still leaves its text for
  // FindInToolpath; a refused one keeps the older text.
  SavedFindText() = upper;
  if (line == originLine) {
    ShowNotFound();
    return FIND_NOT_FOUND;
  }
  // The last snapshot only closes the block before it and starts no searchable block.
  const int blocks = t.GetSnapshotCount() - 1;
  TRawBlock b;
  int loaded = -1;
  const int step = backward ? -1 : 1;
  for (int i = line; i >= 0 && i < t.LineCount; i += step) {
    if (i == originLine) {
      ShowNotFound();
      return FIND_NOT_FOUND;
    }
    const int block = i / G_BLOCK_LINES;
    if (block != loaded) {
      if (block >= blocks || !ReadRawBlock(t, block, b)) return FIND_END;
      loaded = block;
    }
    const int k = i - b.FirstLine;
    // Starts holds one entry more than there are lines, so k + 1 must exist for the line's end to
    // be read.
    if (k < 0 || k + 1 >= static_cast<int>(b.Starts.size())) return FIND_END;
    if (RawLineHasText(b, k, upper)) return i;
  }
  return FIND_END;
}

int FindNextText(const std::string& text, bool backward) {
  TToolpath& t = gToolpath;
  const int start = t.CurLine;
  const int first = backward ? start - 1 : start + 1;
  int found = first >= 0 && first < t.LineCount ? FindTextInLines(text, first, start, backward)
                                                : FIND_END;
  if (found == FIND_END) {
    const int ask = backward ? kAskFromEnd : kAskFromBegin;
    if (YesNoDialogId(ask, STR_CAPTION_WARNING, MB_YESNOCANCEL) != IDYES) return 0;
    found = FindTextInLines(text, backward ? t.LineCount - 1 : 0, start, backward);
  }
  if (found < 0) return 0;
  SetCurMillLine(found);
  return 1;
}

bool FindInToolpath(bool backward) {
  const std::string text = SavedFindText();
  if (text.empty()) return false;
  // The answer true means only that a text was saved; a search without a hit also gives true, but
  // sets no status text.
  if (FindNextText(text, backward))
    Ui().SetStatusText(FormatF(LoadStr(kStatusFound).c_str(),
                               LoadStr(backward ? kTextBack : kTextForward).c_str(), text.c_str()));
  return true;
}

void ShowFindTextEmpty() { ErrorWinId(kMsgEmpty, STR_CAPTION_WARNING); }
