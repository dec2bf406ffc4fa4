// The edited program taking the loaded one's place the way every rewrite of it does: written
// into the working file, moved beside the source under the "_ex" name and opened.

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "common/log/log.h"
#include "common/frame/replace_question.h"
#include "common/frame/write_failure.h"
#include "document/seams/work_thread_services.h"
#include "toolpath/edit/edit_line.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/services/cur_mill_line.h"
#include "toolpath/writer/file_suffix.h"
#include "toolpath/writer/replace_toolpath.h"
#include "toolpath/writer/working_file.h"

namespace {

// The line as it was and as the operator made it, for whoever reads the log after a job.
void LogEdit(int line, const std::string& text) {
  if (!IsLogOn()) return;
  std::string orig;
  GetToolpathLineText(line, orig);
  const std::string entry = "Edit mill line:\n Orig: " + orig + "\n Edit: " + text + "\n";
  WorkThreadServices().LogUi(entry.c_str());
}

}  // namespace

int RewriteToolpathLine(int action, int line, const std::string& text) {
  if (line < 0 || line >= gToolpath.LineCount || gToolpath.FilePath.empty()) return 0;
  if (action != EDIT_LINE_DELETE && text.empty()) return 1;
  const std::string target = AddFileSuffix(gToolpath.FilePath, "_ex");
  if (!MayReplaceFile(target)) return WRITE_KEPT;
  LogEdit(line, text);
  const std::string working = ToolpathWorkingFile();
  const int written = WriteEditedProgram(working, action, line, text, UiWriteProgress());
  bool moved = false;
  if (written == 1 && ReplaceToolpathFile(working, target, &moved)) {
    const int current = action == EDIT_LINE_INSERT_AFTER ? line + 1 : line;
    SetCurMillLine(std::min(current, gToolpath.LineCount - 1));
    return 1;
  }
  if (written == WRITE_KEPT || moved) return written == WRITE_KEPT ? WRITE_KEPT : 0;
  const int err = errno;
  std::remove(working.c_str());
  ReportWriteFailure(target, err);
  return 0;
}
