/*
 * Puts the shifted, turned or resized program on disk and in place of the loaded one. The
 * arguments are planned before the user is asked or a file is touched. Only then is the working
 * file written and moved onto the target.
 */
#include "toolpath/transform/transform_toolpath.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "common/frame/replace_question.h"
#include "common/frame/write_failure.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/transform/start_info.h"
#include "toolpath/transform/transform_kind.h"
#include "toolpath/writer/file_suffix.h"
#include "toolpath/writer/program_write.h"
#include "toolpath/writer/replace_toolpath.h"
#include "toolpath/writer/working_file.h"

int TransformToolpath(int kind, int32_t dx, int32_t dy, const TGStartInfo& info,
                      double angleOrScaleX, double scaleY) {
  if (gToolpath.LineCount <= 0 || gToolpath.FilePath.empty()) return 0;
  TTransform t;
  const ETransformPlan plan = PlanTransform(kind, dx, dy, angleOrScaleX, scaleY, t);
  if (plan == ETransformPlan::Fail) return 0;
  // WriteEx would return 1 here too, but without creating a working file, so the move below would
  // have nothing to take.
  if (plan == ETransformPlan::Nothing) return 1;
  const std::string target = AddFileSuffix(gToolpath.FilePath, "_ex");
  if (!MayReplaceFile(target)) return WRITE_KEPT;
  const std::string working = ToolpathWorkingFile();
  const int written = gToolpath.WriteEx(kind, working, dx, dy, info, angleOrScaleX, scaleY,
                                        UiWriteProgress());
  bool moved = false;
  if (written == 1 && ReplaceToolpathFile(working, target, &moved)) return 1;
  if (written == WRITE_KEPT || moved) return written == WRITE_KEPT ? WRITE_KEPT : 0;
  // Taken before std::remove, which can set errno itself and lose the reason for the message.
  const int err = errno;
  std::remove(working.c_str());
  ReportWriteFailure(target, err);
  return 0;
}

int RotateToolpath(double angle) {
  return TransformToolpath(TRANSFORM_ROTATE, 0, 0, TGStartInfo{}, angle, 0);
}
