// The step to the start of the next or previous relief line pass.

#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/model/toolpath.h"

// Goes from line to command to pass, then back to the line where the chosen pass starts. A line
// out of range or without a command is returned unchanged.
int TDeepDive::StepReliefLine(TToolpath& tp, int line, bool back) {
  const int lineCount = tp.LineCount;
  if (line < 0 || line >= lineCount) return line;
  int c = tp.FirstCmdOfLine(line, false);
  if (c < 0) return line;
  const int n = tp.CmdCount();
  const auto cmdAt = [&tp](int i) { return tp.GetCmd(i); };
  const auto lineOf = [&tp](int i) {
    const TVecCmd* v = tp.GetCmd(i);
    return v ? v->LineIndex() : 0;
  };
  for (;;) {
    const TVecCmd* v = cmdAt(c);
    if (!v) return back ? 0 : lineCount - 1;
    if (!v->IsSpecial()) break;
    c += back ? -1 : 1;
    if (c < 0) return 0;
    if (c >= n) return lineCount - 1;
  }
  const int p = FindPassByCmd(tp, c, true);
  // No pass holds or follows the command: forwards the line stays, backwards the step goes to the
  // start of the last pass if that pass is already behind.
  if (p < 0) {
    if (!back) return line;
    const TDivePass* lastPass = GetPass(PassCount - 1);
    if (!lastPass || c <= lastPass->LastCmd) return line;
    return lineOf(lastPass->FirstCmd);
  }
  const TDivePass pass = *GetPass(p);
  // A command of this line inside the pass, when the line has one.
  while (!pass.HasCmd(c) && c + 1 < n) {
    const TVecCmd* next = cmdAt(c + 1);
    if (!next || next->Line != static_cast<uint32_t>(line)) break;
    ++c;
  }
  if (!back) {
    if (!pass.HasCmd(c)) return lineOf(pass.FirstCmd);
    return p + 1 < PassCount ? lineOf(GetPass(p + 1)->FirstCmd) : lineCount - 1;
  }
  const int start = lineOf(pass.FirstCmd);
  if (pass.HasCmd(c) && start < line) return start;
  return p > 0 ? lineOf(GetPass(p - 1)->FirstCmd) : 0;
}
