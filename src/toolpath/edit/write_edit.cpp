// The program written again line by line from its source text, the edited line done on the way.

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "common/frame/ui_services.h"
#include "common/texts/string_table.h"
#include "toolpath/edit/edit_line.h"
#include "toolpath/model/source_lines.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/writer/program_text.h"

namespace {

constexpr int kWritingToolpath = 668;
constexpr int kReady = 132;
constexpr int kProgressLines = 128;

}  // namespace

int WriteEditedProgram(const std::string& fileName, int action, int line,
                       const std::string& text, const TWriteProgress& progress) {
  TToolpath& t = gToolpath;
  if (line < 0 || line >= t.LineCount) return 0;
  TProgramFile file;
  if (!file.Create(fileName)) return 0;
  Ui().SetStatusText(LoadStr(kWritingToolpath));
  int result = 1;
  TSourceLines lines(t);
  std::string_view source;
  for (int l = 0; l < t.LineCount && result == 1; ++l) {
    if (l % kProgressLines == 0 && progress &&
        !progress(static_cast<int>(int64_t{l} * 100 / t.LineCount))) {
      result = WRITE_KEPT;
      break;
    }
    if (!lines.Next(source)) {
      result = 0;
      break;
    }
    if (l != line) {
      file.Line(source);
    } else {
      if (action == EDIT_LINE_INSERT_BEFORE) file.Line(text);
      if (action == EDIT_LINE_REPLACE) file.Line(text);
      else if (action != EDIT_LINE_DELETE) file.Line(source);
      if (action == EDIT_LINE_INSERT_AFTER) file.Line(text);
    }
    if (file.Failed()) result = 0;
  }
  if (progress) progress(-1);
  Ui().SetStatusText(LoadStr(kReady));
  if (!file.Close() && result == 1) result = 0;
  if (result != 1) {
    // The reason goes to the caller's message: the file's own failure, or the program's lines
    // that could not be read again.
    const int err = file.ErrorNumber() ? file.ErrorNumber() : EIO;
    std::remove(fileName.c_str());
    errno = err;
  }
  return result;
}
