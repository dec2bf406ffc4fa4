// The entries of a vector block read from the contour's frames, forwards or backwards, with
// the rest of the paused move first when the block resumes.

#include <algorithm>
#include <mutex>

#include "common/motion/step_dividers.h"
#include "common/texts/append_format.h"
#include "common/units/step_units.h"
#include "link/work_loop/vector_entries.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"

namespace {

// From where the machine paused to the end of the frame's move in the block's direction.
TVecEntry RestOfPausedMove(const TVecBlockJob& job, const TVectorCtl& vc, const TVecCmdMkm& m,
                           bool back, int32_t frame, std::string& log) {
  const int32_t mx = MkmToSteps(AXIS_X, m.x), my = MkmToSteps(AXIS_Y, m.y);
  int32_t x = mx - job.Wpz.x + m.dx - vc.PauseX;
  int32_t y = my - job.Wpz.y + m.dy - vc.PauseY;
  // Backwards the move ends where the frame starts.
  const int32_t backX = back ? m.dx : 0, backY = back ? m.dy : 0;
  x -= backX;
  y -= backY;
  log += FormatF(
      "IsPauseFrame: wfrm=%d\n X: %5d = %5d - %5d + %5d - %5d\n"
      " Y: %5d = %5d - %5d + %5d - %5d\n",
      frame, x, mx, job.Wpz.x, m.dx - backX, vc.PauseX, y, my, job.Wpz.y, m.dy - backY, vc.PauseY);
  if (job.Milling) y = -y;
  return {static_cast<int16_t>(x), static_cast<int16_t>(y), 0};
}

TVecEntry FrameEntry(const TVecBlockJob& job, const TVecCmdMkm& m, bool back) {
  if (m.dz == VEC_CMD_DZ) return {m.dx, m.dy, m.dz};
  int32_t dx = back ? -m.dx : m.dx, dy = back ? -m.dy : m.dy;
  if (job.Milling) dy = -dy;
  return {static_cast<int16_t>(dx), static_cast<int16_t>(dy), 0};
}

}  // namespace

bool BuildContourEntries(const TVecBlockJob& job, const TVectorCtl& vc, const TVecBlockPlan& plan,
                         TActVec& av, std::string& log) {
  const int32_t nvec = std::min(plan.Remaining, ACT_VEC_ENTRIES);
  {
    std::lock_guard lock(gFrameSet.Lock);
    const TFrameList& list = gFrameSet.Lists[TR_CONT];
    for (int32_t k = 0; k < nvec; ++k) {
      const int32_t i = plan.Start + k;
      const int32_t frame = plan.Back ? plan.NFrames - i - 1 : i;
      TVecCmdMkm m;
      if (!list.GetFrameMkm(frame, m)) return false;
      const bool command = m.dz == VEC_CMD_DZ;
      if (plan.Resume && k == 0)
        av.V[0] = command ? TVecEntry{} : RestOfPausedMove(job, vc, m, plan.Back, frame, log);
      else
        av.V[static_cast<size_t>(k)] = FrameEntry(job, m, plan.Back);
    }
  }
  av.StartFrame = plan.Start;
  av.NVec = static_cast<uint8_t>(nvec);
  if (plan.Back) av.Flags |= AF_VECDIRBACK;
  return true;
}
