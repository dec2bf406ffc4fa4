// The speed profiles of a segment by its class: short (one phase), medium (a ramp and a
// cruise) and long (up to a ramp up, a cruise and a ramp down), each after an optional
// delayed start.

#include <cmath>

#include "common/options/options_record.h"
#include "toolpath/time/time_units.h"
#include "toolpath/time/vec_planner.h"

namespace {

// Starts a segment that turns above the turn speed with a stretch at its start speed; the
// distance left for the rest of the profile shrinks by it.
bool ApplyDelay(TPlanSeg& s, bool condition, double& rest) {
  TVecPlanner& p = gVecPlanner;
  if (!(p.Vstart > PLAN_TURN_V) || (s.Flags & SEG_NO_SHARED_AXIS) || !condition) return false;
  s.Flags |= SEG_DELAY;
  double t = p.Vstart / (s.Acc * 1000);
  if (t < 0.01) t = 0.01;
  p.SDelay = t * p.Vstart * 16;
  rest -= p.SDelay;
  return true;
}
}  // namespace

void CancelDelay(TPlanSeg& s, double& rest) {
  TVecPlanner& p = gVecPlanner;
  if (!(s.Flags & SEG_DELAY)) return;
  s.Flags &= ~SEG_DELAY;
  rest = p.SLen;
  p.SDelay = 0;
}

void MakeShortProfile(TPlanSeg& s, int32_t prevFlags) {
  TVecPlanner& p = gVecPlanner;
  if (std::fabs(p.Vstart - p.Vend) <= PLAN_SAME_V) {
    s.Flags |= SEG_CRUISE;
    p.SCruise = p.SLen;
    p.Vpeak = p.Vend;
  } else if (p.Vend > p.Vstart) {
    double rest = p.SLen;
    ApplyDelay(s, (prevFlags & SEG_DEC) != 0, rest);
    if (rest < 0) p.SetError(PLAN_ERR_DELAY_TOO_LONG);
    s.Flags |= SEG_ACC;
    p.SAcc = rest;
    p.Vpeak = p.Vend;
  } else {
    s.Flags |= SEG_DEC;
    p.SDec = p.SLen;
    p.Vpeak = p.Vstart;
  }
}

void MakeMediumProfile(TPlanSeg& s, int32_t prevFlags, double rest) {
  TVecPlanner& p = gVecPlanner;
  if (std::fabs(p.Vstart - p.Vend) <= PLAN_SAME_V) {
    CancelDelay(s, rest);
    s.Flags |= SEG_CRUISE;
    p.SCruise = rest;
    p.Vpeak = p.Vend;
    return;
  }
  const double r = RampDist(p.Vstart, p.Vend, s.Acc);
  if (p.Vend > p.Vstart) {
    if (!(s.Flags & SEG_DELAY) && ApplyDelay(s, (prevFlags & SEG_DEC) != 0, rest) &&
        rest < p.Ramp2)
      p.SetError(PLAN_ERR_DELAY_TOO_LONG);
    s.Flags |= SEG_ACC | SEG_CRUISE;
    p.Vpeak = p.Vend;
    p.SAcc = r > p.Ramp2 ? r : p.Ramp2;
    p.SCruise = rest - p.SAcc;
  } else {
    CancelDelay(s, rest);
    s.Flags |= SEG_CRUISE | SEG_DEC;
    p.Vpeak = p.Vstart;
    p.SDec = r > p.Ramp2 ? r : p.Ramp2;
    p.SCruise = rest - p.SDec;
  }
}

void MakeLongProfile(TPlanSeg& s, int32_t prevFlags) {
  TVecPlanner& p = gVecPlanner;
  const double vs = p.Vstart, ve = p.Vend;
  const double r = RampDist(vs, ve, s.Acc);
  double rem = p.SLen;
  ApplyDelay(s, (s.Flags & SEG_TURN) || (prevFlags & SEG_DEC), rem);
  bool fits = rem >= p.Ramp2;
  double vp = 0;
  const double m = vs > ve ? vs : ve;
  if (fits) {
    vp = (std::sqrt(7 * (vs * vs + ve * ve) + 2 * vs * ve + 12 * s.Acc * rem * 1000 * kUnitMkm) +
          vs + ve) /
         6;
    fits = m < vp;
  }
  if (!fits) {
    // Too short for a peak above both ends: a medium profile, keeping a delay already taken.
    s.Flags = (s.Flags & ~SEG_CLASSES) | SEG_MEDIUM;
    MakeMediumProfile(s, prevFlags, rem);
    return;
  }
  const int vmax[3] = {XOptions.MillVMax_X, XOptions.MillVMax_Y, XOptions.MillVMax_Z};
  p.Vpeak = LimitByAxes(GetSegSpeed(s), s, vmax);
  if (p.Vpeak <= m) {
    p.Vpeak = m;
  } else if (p.Vpeak > vp) {
    p.Vpeak = vp;
  }
  const bool flatEnd = std::fabs(p.Vpeak - ve) <= PLAN_SAME_V;
  const bool flatStart = std::fabs(vs - p.Vpeak) <= PLAN_SAME_V;
  if (flatEnd && flatStart) {
    CancelDelay(s, rem);
    s.Flags |= SEG_CRUISE;
    p.Vpeak = ve;
    p.SCruise = rem;
  } else if (flatEnd) {
    s.Flags |= SEG_ACC | SEG_CRUISE;
    p.Vpeak = ve;
    p.SAcc = r > p.Ramp2 ? r : p.Ramp2;
    p.SCruise = rem - p.SAcc;
  } else if (flatStart) {
    CancelDelay(s, rem);
    s.Flags |= SEG_CRUISE | SEG_DEC;
    p.Vpeak = vs;
    p.SDec = r > p.Ramp2 ? r : p.Ramp2;
    p.SCruise = rem - p.SDec;
  } else {
    s.Flags |= SEG_ACC | SEG_CRUISE | SEG_DEC;
    const double up = RampDist(vs, p.Vpeak, s.Acc), down = RampDist(p.Vpeak, ve, s.Acc);
    p.SAcc = up > p.Ramp2 ? up : p.Ramp2;
    p.SDec = down > p.Ramp2 ? down : p.Ramp2;
    p.SCruise = rem - p.SAcc - p.SDec;
    if (p.SCruise < p.Ramp2) p.SetError(PLAN_ERR_SHORT_CRUISE);
  }
}
