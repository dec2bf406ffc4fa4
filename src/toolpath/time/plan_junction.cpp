// The planner's third stage: the junction speed between a segment and the one before it,
// from the axes' one-step speeds, the axis and feed limits, and the backward pass that lowers
// earlier junctions until every segment can slow down in time.

#include <cmath>

#include "common/options/options_record.h"
#include "toolpath/time/time_units.h"
#include "toolpath/time/vec_planner.h"

namespace {
// A junction no axis limits.
constexpr double kNoLimit = 1e12;

// The highest speed at the start of a segment from which it reaches v at its end.
double SpeedOver(const TPlanSeg& s, double v) {
  return std::sqrt(v * v + 2 * s.Acc * s.L * 1000 * kUnitMkm);
}

// The junction limit of r into item; false when no axis moves in either.
bool CornerLimit(TPlanSeg& r, TPlanSeg& item, double& h) {
  const TVecPlanner& p = gVecPlanner;
  int free = 0;
  h = kNoLimit;
  for (int k = 0; k < p.NAxes; ++k) {
    const double a = r.Len[k], b = item.Len[k];
    double limit = kNoLimit;
    if (a == 0 && b == 0) {
      ++free;
      continue;
    }
    if (a == 0) {
      limit = p.StepV[k] * item.L / std::fabs(b);
    } else if (b == 0) {
      limit = p.StepV[k] * r.L / std::fabs(a);
    } else {
      const bool reverses = (a < 0) != (b < 0);
      const double D = reverses ? r.L * std::fabs(b) + item.L * std::fabs(a)
                                : std::fabs(r.L * std::fabs(b) - item.L * std::fabs(a));
      if (std::fabs(D) > 0.0001) limit = p.StepV[k] * item.L * std::sqrt(r.L / (D * std::fabs(b)));
    }
    if (limit < p.VStart[k]) limit = p.VStart[k];
    if (limit < h) h = limit;
  }
  if (free == p.NAxes) return false;
  const int vmax[3] = {XOptions.MillVMax_X, XOptions.MillVMax_Y, XOptions.MillVMax_Z};
  h = LimitByAxes(h, r, vmax);
  h = LimitByAxes(h, item, vmax);
  return true;
}

// No axis moves in both; a special's code, value and parameter stand in its deltas.
bool SharesNoAxis(const TPlanSeg& r, const TPlanSeg& item) {
  for (int k = 0; k < gVecPlanner.NAxes; ++k)
    if (r.Delta[k] != 0 && item.Delta[k] != 0) return false;
  return true;
}

// The nearest move before a position, passing over specials: a spindle or coolant command
// does not stop the machine, so the move before it sets the speed a cut starts from.
const TPlanSeg* MoveBefore(int pos) {
  const TVecPlanner& p = gVecPlanner;
  for (int i = TVecPlanner::Prev(pos); i != pos; i = TVecPlanner::Prev(i)) {
    const TPlanSeg& q = p.Ring[i];
    if (q.IsEmpty()) return nullptr;
    if (!q.IsSpecial()) return &q;
  }
  return nullptr;
}

// A segment that starts above the turn speed after a long cruise or a deceleration begins
// to accelerate only after a pause: its end speed is what it can reach in the distance left.
// The profile of that segment delays its start whenever the move before it decelerates, also
// after a special, so the room for the delay is kept here across a special as well.
void DelayAcceleration(int pPos, int sPos) {
  TVecPlanner& p = gVecPlanner;
  TPlanSeg& prev = p.Ring[pPos];
  TPlanSeg& s = p.Ring[sPos];
  const TPlanSeg* before = MoveBefore(pPos);
  if (!before || before->EndV <= 0) return;
  const TPlanSeg& q = *before;
  const double e = prev.EndV;
  if (!(e > PLAN_TURN_V && s.EndV > e && s.EndV - e > PLAN_SAME_V) ||
      (s.Flags & SEG_NO_SHARED_AXIS))
    return;
  if (q.EndV <= e) {
    const double rest = prev.L - RampDist(q.EndV, e, prev.Acc);
    if (!(rest / ((q.EndV > e ? q.EndV : e) * 16) > 0.2 && rest > p.Ramp16)) return;
  }
  double t = e / (s.Acc * 1000);
  if (t < 0.01) t = 0.01;
  const double y = s.L - t * e * 16;
  if (y < p.Ramp2) {
    s.Flags |= SEG_KEEP_START_V;
    s.EndV = e;
  } else {
    const double reach = std::sqrt(e * e + 2 * s.Acc * y * 1000 * kUnitMkm);
    if (reach < s.EndV) s.EndV = reach;
  }
}
}  // namespace

int GetPrevPlanned() {
  TVecPlanner& p = gVecPlanner;
  if (p.PrevPlanned >= 0) return p.PrevPlanned;
  const int pos = TVecPlanner::Prev(p.PlanPos);
  if (p.Ring[pos].IsEmpty()) {
    p.SetError(PLAN_ERR_NO_PREV);
    return -1;
  }
  p.PrevPlanned = pos;
  return pos;
}

void PropagateEndV(int pos) {
  TVecPlanner& p = gVecPlanner;
  const int pPos = TVecPlanner::Prev(pos);
  if (p.Ring[pPos].IsEmpty() || p.Ring[pos].IsSpecial()) return;
  TPlanSeg& s = p.Ring[pos];
  const double c = s.EndV, d = p.Ring[pPos].EndV;
  if (c > d) {
    const double f = SpeedOver(s, d);
    if (c > f) s.EndV = f;
  } else {
    if (pos == p.ExecPos) return;
    // Backward: lower each earlier junction to what the segment after it can slow down from.
    const int32_t lastProfiled = p.Ring[TVecPlanner::Prev(p.ProfPos)].Cmd;
    int sp = pos, pp = pPos;
    double h = SpeedOver(s, c);
    while (p.Ring[pp].EndV > h) {
      if (p.Ring[pp].Cmd == lastProfiled) {
        if (lastProfiled != -1) {
          p.SetError(PLAN_ERR_PROFILED_LOWERED);
          return;
        }
        break;
      }
      p.Ring[pp].EndV = h;
      sp = pp;
      pp = TVecPlanner::Prev(pp);
      if (p.Ring[pp].IsEmpty() || pp == p.ExecPos) break;
      h = SpeedOver(p.Ring[sp], h);
    }
  }
  DelayAcceleration(pPos, pos);
}

int PlanNextSeg() {
  TVecPlanner& p = gVecPlanner;
  if (p.EndPlanned || p.PlanPos == p.WritePos || p.Ring[p.PlanPos].IsEmpty()) return 0;
  TPlanSeg& item = p.Ring[p.PlanPos];
  if (item.EndV != -1) {
    p.SetError(PLAN_ERR_PLANNED_TWICE);
    return 0;
  }
  const int rPos = GetPrevPlanned();
  if (rPos < 0) return 0;
  TPlanSeg& r = p.Ring[rPos];
  bool moves = true;
  if (r.CornerV == -1) {
    double h = 0;
    moves = CornerLimit(r, item, h);
    if (moves) {
      r.CornerV = h;
    } else if (item.IsSpecial()) {
      r.EndV = r.CornerV = 0;
    } else {
      p.SetError(PLAN_ERR_NO_AXIS);
      return 0;
    }
  }
  if (moves) {
    double h = r.CornerV;
    const double vr = GetSegSpeed(r), vi = GetSegSpeed(item);
    if (vr < h) h = vr;
    if (vi < h) h = vi;
    r.EndV = h;
    if (SharesNoAxis(r, item)) item.Flags |= SEG_NO_SHARED_AXIS;
    PropagateEndV(rPos);
    if (item.IsSpecial()) {
      item.EndV = r.EndV;
      item.CornerV = r.CornerV;
    }
  }
  if (item.IsStop()) p.EndPlanned = true;
  p.PrevPlanned = p.EndPlanned ? -1 : p.PlanPos;
  p.PlanPos = TVecPlanner::Next(p.PlanPos);
  return 1;
}
