/*
 * Turns the loaded work state's absolute start position into steps from the zero point; on false
 * the outputs stay untouched.
 */
#include "work/finish/saved_work_pos.h"

#include "work/exec/work_exec.h"
#include "work/frame/work_frame.h"

bool GetSavedWorkPos(int32_t& x, int32_t& y, int32_t& z) {
  const TWorkState* ws = gWorkExec.WorkStateBuf.get();
  if (!ws) return false;
  const TWpz zero = WorkFrame().GetWZero();
  x = ws->StartPos[0] - zero.X;
  y = ws->StartPos[1] - zero.Y;
  z = ws->StartPos[2] - zero.Z;
  return true;
}
