/*
 * Looks up the current line's commands and takes the tool's end position from the command that
 * follows, since a record stores only its start.
 */
#include "toolpath/services/cur_line_pos.h"

#include "toolpath/model/toolpath.h"

bool CurLineEndPos(TToolpath& tp, int32_t pos[3]) {
  const int line = tp.CurLine;
  if (line < 0 || line >= tp.LineCount) return false;
  pos[0] = pos[1] = pos[2] = 0;
  int first = -1;
  const int n = tp.GetLineCmds(line, first);
  if (n <= 0 || first < 0) return true;
  const TVecCmd* c = tp.GetCmd(first + n);
  if (!c) c = tp.GetCmd(first + n - 1);
  if (!c) return true;
  pos[0] = c->X;
  pos[1] = c->Y;
  pos[2] = c->Z;
  return true;
}
