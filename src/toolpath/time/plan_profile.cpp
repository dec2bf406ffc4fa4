// The planner's fourth stage: the speed profile of one segment, checked, split into whole
// steps per phase and added to the work time, length and top speed.

#include <cmath>
#include <cstdint>

#include "common/math/rounding.h"
#include "toolpath/time/time_units.h"
#include "toolpath/time/vec_planner.h"
#include "toolpath/time/vec_time.h"

namespace {
// Phases in the order their steps are given: the remainder phase always comes last.
constexpr int kStepOrder[PHASE_COUNT] = {PHASE_ACC, PHASE_DEC, PHASE_DELAY, PHASE_CRUISE};

// Whether a distance rounds to a nonzero whole number, as round(d) != 0 (NaN included) without
// the library call every phase of every segment would pay for.
bool Rounds(double d) { return !(std::fabs(d) < 0.5); }

// round(x), half away from zero, for a phase's step count: the truncation is exact and so is the
// fraction left, far inside the range the counts stay in.
int32_t RoundSteps(double x) {
  if (!(std::fabs(x) < 1e9)) return RoundToInt(x);
  const double whole = static_cast<double>(static_cast<int64_t>(x));
  const double rest = x - whole;
  return static_cast<int32_t>(whole) + (rest >= 0.5 ? 1 : (rest <= -0.5 ? -1 : 0));
}

int FirstPhase(int32_t flags) {
  if (flags & SEG_DELAY) return PHASE_DELAY;
  if (flags & SEG_ACC) return PHASE_ACC;
  if (flags & SEG_CRUISE) return PHASE_CRUISE;
  return PHASE_DEC;
}

int LastPhase(int32_t flags) {
  if (flags & SEG_DEC) return PHASE_DEC;
  if (flags & SEG_CRUISE) return PHASE_CRUISE;
  if (flags & SEG_ACC) return PHASE_ACC;
  return PHASE_DELAY;
}

// The first empty frame entry after the current one; -1 when all are taken.
int FreeFrame() {
  const TVecPlanner& p = gVecPlanner;
  for (int i = 1; i <= PLAN_FRAMES; ++i) {
    const int e = (p.FramePos + i) % PLAN_FRAMES;
    if (p.Frames[e].Cmd == PLAN_EMPTY) return e;
  }
  return -1;
}

// Checks the profile just built; false after an error.
bool CheckProfile(const TPlanSeg& s, int32_t prevFlags) {
  TVecPlanner& p = gVecPlanner;
  if (!(s.Flags & SEG_PHASES)) {
    p.SetError(PLAN_ERR_NO_PHASE);
    return false;
  }
  if (std::fabs(p.SAcc + p.SDelay + p.SCruise + p.SDec - p.SLen) > 0.5) {
    p.SetError(PLAN_ERR_LENGTH);
    return false;
  }
  if (p.SDelay != 0 && p.SCruise != 0 && p.SDec + p.SAcc == 0) {
    p.SetError(PLAN_ERR_DELAY_CRUISE);
    return false;
  }
  if ((s.Flags & SEG_LONG) && !Rounds(p.SCruise)) {
    p.SetError(PLAN_ERR_LONG_NO_CRUISE);
    return false;
  }
  if (p.Vstart > PLAN_TURN_V && !(s.Flags & SEG_NO_SHARED_AXIS)) {
    const int first = FirstPhase(s.Flags), last = LastPhase(prevFlags);
    if (last == PHASE_ACC && first == PHASE_DEC) p.SetError(PLAN_ERR_ACC_DEC);
    if (last == PHASE_DEC && first == PHASE_ACC) p.SetError(PLAN_ERR_DEC_ACC);
  }
  return p.ErrCode == 0;
}

// Adds the time, length and speeds of the profile's phases; false when no phase has steps.
bool AddProfileTime(const TPlanSeg& s) {
  TVecPlanner& p = gVecPlanner;
  TVecTime& v = gVecTime;
  const double dist[PHASE_COUNT] = {p.SDelay, p.SAcc, p.SCruise, p.SDec};
  int32_t steps[PHASE_COUNT][3];
  if (!SplitPhaseSteps(s, dist, steps)) {
    p.SetError(PLAN_ERR_NO_STEPS);
    return false;
  }
  const bool noPeak = !Rounds(p.Vpeak);
  for (int ph = 0; ph < PHASE_COUNT; ++ph) {
    if (!Rounds(dist[ph])) continue;
    double sum = 0;
    for (int k = 0; k < p.NAxes; ++k) {
      const double len = static_cast<double>(steps[ph][k]) * p.Step[k];
      sum += len * len;
    }
    const double d = std::sqrt(sum) * kUnitMkm;
    double va = p.Vpeak, vb = p.Vpeak;
    if (ph == PHASE_DELAY) {
      va = vb = p.Vstart;
    } else if (ph == PHASE_ACC) {
      va = p.Vstart;
      vb = noPeak ? p.Vend : p.Vpeak;
    } else if (ph == PHASE_DEC) {
      va = noPeak ? p.Vstart : p.Vpeak;
      vb = p.Vend;
    }
    // Over a ramp the time is the distance at the mean speed: (vb - va) 2d / (vb^2 - va^2).
    const double speed = ph == PHASE_ACC || ph == PHASE_DEC ? (va + vb) / 2 : vb;
    if (speed > 0) v.TimeSec += d / speed;
    v.LengthMkm += d;
    if (va > v.MaxFeed) v.MaxFeed = static_cast<float>(va);
    if (vb > v.MaxFeed) v.MaxFeed = static_cast<float>(vb);
  }
  return true;
}
}  // namespace

int SplitPhaseSteps(const TPlanSeg& seg, const double dist[PHASE_COUNT],
                    int32_t steps[PHASE_COUNT][3]) {
  const TVecPlanner& p = gVecPlanner;
  int count = 0;
  for (int ph = 0; ph < PHASE_COUNT; ++ph) {
    for (int k = 0; k < 3; ++k) steps[ph][k] = 0;
    if (Rounds(dist[ph])) ++count;
  }
  if (!count) return 0;
  int remainder = PHASE_DEC;
  if (Rounds(dist[PHASE_CRUISE])) {
    remainder = PHASE_CRUISE;
  } else if (Rounds(dist[PHASE_DELAY])) {
    remainder = PHASE_DELAY;
  }
  // Each axis's share of the length is the same for every phase: worked out once, it is the
  // same value the phase's own expression would start from.
  double share[3] = {};
  const bool split = count > 1 && seg.L > 0;
  if (split)
    for (int k = 0; k < p.NAxes; ++k) share[k] = seg.Len[k] / seg.L;
  int32_t given[3] = {};
  for (const int ph : kStepOrder) {
    if (!Rounds(dist[ph])) continue;
    for (int k = 0; k < p.NAxes; ++k) {
      if (count == 1) {
        steps[ph][k] = seg.Delta[k];
      } else if (ph == remainder) {
        steps[ph][k] = seg.Delta[k] - given[k];
      } else {
        steps[ph][k] = p.Step[k] > 0 && split ? RoundSteps(share[k] * dist[ph] / p.Step[k]) : 0;
      }
      given[k] += steps[ph][k];
    }
  }
  return count;
}

int ProfileNextSeg() {
  TVecPlanner& p = gVecPlanner;
  if (p.ProfDone) return 4;
  if (!p.EndPlanned) {
    int ahead = p.PlanPos - p.ProfPos;
    if (ahead <= 0) ahead += PLAN_RING;
    if (ahead < PLAN_AHEAD) return 2;
  }
  if (p.ProfPos == p.ExecPos) {
    p.SetError(PLAN_ERR_CAUGHT_UP);
    return 0;
  }
  if (p.ProfPos == p.PlanPos) return 3;
  TPlanSeg& s = p.Ring[p.ProfPos];
  if (s.IsSpecial()) {
    if (s.IsStop()) {
      p.ProfDone = true;
      return 4;
    }
    p.ProfPos = TVecPlanner::Next(p.ProfPos);
    return p.ProfPos == p.PlanPos ? 3 : 1;
  }
  if (s.EndV == -1) {
    p.SetError(PLAN_ERR_NOT_PLANNED);
    return 0;
  }
  if (s.Flags & SEG_PHASES) p.SetError(PLAN_ERR_PROFILED_TWICE);
  const int frame = FreeFrame();
  if (frame < 0) return 5;
  const int prevPos = TVecPlanner::Prev(p.ProfPos);
  const double vstart = p.Ring[prevPos].EndV;
  if (vstart < 0) return 0;
  const int32_t prevFlags = p.Ring[prevPos].Flags;
  const int nPos = TVecPlanner::Next(p.ProfPos);
  if (nPos == p.PlanPos) return 3;
  TPlanSeg& n = p.Ring[nPos];
  if (n.EndV == -1) {
    p.SetError(PLAN_ERR_NOT_PLANNED);
    return 0;
  }

  if (!(s.Flags & SEG_CLASSES)) ClassifySeg(s, prevFlags, vstart, 0, true);
  ClassifySeg(n, prevFlags, s.EndV, vstart, true);
  // A short peak between two short segments is flattened to the higher of its ends.
  if (!n.IsSpecial() && (s.Flags & SEG_SHORT) && (n.Flags & SEG_SHORT) && s.EndV > vstart &&
      s.EndV > n.EndV && s.EndV > PLAN_TURN_V) {
    s.EndV = vstart > n.EndV ? vstart : n.EndV;
    const TPlanSeg& before = p.Ring[TVecPlanner::Prev(prevPos)];
    ClassifySeg(s, prevFlags, vstart, before.IsEmpty() ? 0 : before.EndV, true);
    ClassifySeg(n, prevFlags, s.EndV, vstart, true);
  }

  p.Frames[frame].Cmd = s.Cmd;
  p.Frames[frame].Seg = p.ProfPos;
  p.Vstart = vstart;
  p.Vend = s.EndV;
  p.SLen = s.L;
  p.SDelay = p.SAcc = p.SCruise = p.SDec = 0;
  p.Vpeak = 0;

  // A turn of 90 degrees or more from the segment profiled before.
  const TPlanFrame& before = p.Frames[(frame + PLAN_FRAMES - 1) % PLAN_FRAMES];
  if (before.Cmd > 0 && before.Cmd < s.Cmd && !(s.Flags & SEG_NO_SHARED_AXIS)) {
    const TPlanSeg& b = p.Ring[before.Seg];
    if (!b.IsEmpty()) {
      int64_t dot = 0;
      for (int k = 0; k < p.NAxes; ++k) dot += int64_t{b.Delta[k]} * s.Delta[k];
      if (dot <= 0) s.Flags |= SEG_TURN;
    }
  }

  if (s.Flags & SEG_SHORT) {
    MakeShortProfile(s, prevFlags);
  } else if (s.Flags & SEG_MEDIUM) {
    MakeMediumProfile(s, prevFlags, p.SLen);
  } else if (s.Flags & SEG_LONG) {
    MakeLongProfile(s, prevFlags);
  } else {
    p.SetError(PLAN_ERR_NO_CLASS);
    return 0;
  }
  if (!CheckProfile(s, prevFlags) || !AddProfileTime(s)) return 0;
  p.ProfPos = TVecPlanner::Next(p.ProfPos);
  return p.ProfPos == p.PlanPos ? 3 : 1;
}
