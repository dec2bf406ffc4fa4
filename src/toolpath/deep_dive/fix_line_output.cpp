/*
 * Brackets the writing of a corrected program: Start settles the output name before creating the
 * working file, the caller fills File, and Finish closes it, then moves it into place or deletes
 * it.
 */
#include "toolpath/deep_dive/fix_line_output.h"

#include <cerrno>
#include <cstdio>

#include "common/frame/replace_question.h"
#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/deep_dive/dive_errors.h"
#include "toolpath/writer/file_suffix.h"
#include "toolpath/writer/program_write.h"
#include "toolpath/writer/replace_toolpath.h"
#include "toolpath/writer/working_file.h"

int TDiveOutput::Start(TDeepDive& dd, const std::string& sourcePath) {
  Output = AddFileSuffix(sourcePath, "_exm");
  if (!MayReplaceFile(Output)) return WRITE_KEPT;
  Working = ToolpathWorkingFile();
  if (File.Create(Working)) return 1;
  dd.FailWrite(Output, errno);
  return 0;
}

int TDiveOutput::Finish(TDeepDive& dd, int written) {
  const bool closed = File.Close();
  if (written != 1 || !closed) {
    std::remove(Working.c_str());
    if (written != 1) return written;
    dd.FailWrite(Output, File.ErrorNumber());
    return 0;
  }
  bool moved = false;
  if (ReplaceToolpathFile(Working, Output, &moved)) return 1;
  // Not moved means the working file is still there to delete; errno is saved first because remove
  // may change it.
  if (!moved) {
    const int err = errno;
    std::remove(Working.c_str());
    dd.FailWrite(Output, err);
  }
  return 0;
}
