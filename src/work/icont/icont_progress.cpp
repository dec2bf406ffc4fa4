/*
 * Carries the link's queued events into the contour's points, one event per call. The event is
 * taken under WorkLock, applied without it, and UpdateIContPanel then publishes the new count for
 * the link and refreshes the panel.
 */
#include "work/icont/icont_progress.h"

#include <mutex>

#include "common/log/log.h"
#include "common/motion/step_dividers.h"
#include "common/units/step_units.h"
#include "link/worker/work_thread.h"
#include "trace/icont/icont_log_line.h"
#include "trace/icont/icont_record.h"
#include "work/frame/work_frame.h"
#include "work/icont/icont_frame.h"

namespace {

// Micrometres from the zero point of a head position in steps of the axis.
int32_t StepsFromZeroToMkm(int axis, int32_t steps, int32_t zero) {
  // The division by 16 gives whole micrometres: a step length of 40 and 1000 steps from zero make
  // 40 * 1000 / 16 = 2500. The arithmetic is in 64 bits so that the product cannot overflow.
  return static_cast<int32_t>(static_cast<int64_t>(GetAxisStepLen(axis)) *
                              (static_cast<int64_t>(steps) - zero) / 16);
}

}  // namespace

void UpdateProcessInfo_ICont() {
  if (!gICont || !IContFrame().IsIContPanelOpen()) return;
  TICont& c = *gICont;
  TIContEvent ev;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    if (!PopIContEvent(c, ev)) return;
  }
  // An added point replaces these with micrometres; for other events the log line gets the
  // position as it was queued.
  double x = ev.X, y = ev.Y;
  switch (ev.Code) {
    case C_IPT_ADD: {
      const TWpz zero = WorkFrame().GetWZero();
      const int32_t mx = StepsFromZeroToMkm(AXIS_X, ev.X, zero.X);
      const int32_t my = StepsFromZeroToMkm(AXIS_Y, ev.Y, zero.Y);
      AddIContPoint(c, mx, my);
      x = mx;
      y = my;
      break;
    }
    // The size is cast before the subtraction, so an empty list gives -1 and not a huge unsigned
    // index.
    case C_IPT_DEL: DeleteIContPoint(c, static_cast<int>(c.Points.size()) - 1); break;
    case C_IPT_CLR: ClearIContPoints(c); break;
    default: break;
  }
  UpdateIContPanel();
  if (IsLogOn())
    gWorkThread.LogUi(
        FormatIContLogLine(ev, static_cast<int>(c.Points.size()), x, y).c_str());
}

void UpdateIContPanel(int flags) {
  if (!gICont) return;
  TICont& c = *gICont;
  const int count = static_cast<int>(c.Points.size());
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    c.NPointsPub = count;
  }
  UpdateIContBounds(c);
  IIContFrame& f = IContFrame();
  f.SetIContHasPoints(count > 0);
  f.RefreshIContPanel(flags);
}
