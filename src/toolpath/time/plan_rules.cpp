// The planner's initialisation and the rules its stages share: lengths, ramp distances, axis
// limits, segment speeds and the classes that choose a segment's profile.

#include <cmath>

#include "common/options/options_record.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/time/time_units.h"
#include "toolpath/time/vec_planner.h"
#include "toolpath/time/vec_time.h"

TVecPlanner gVecPlanner;

namespace {
// The slowest speed: one step per 80 ms; the fastest: one step per shortest step period.
constexpr double kSlowStepMs = 80;
constexpr double kFastStepMsBoard1 = 0.01;
constexpr double kFastStepMs = 0.0375;
constexpr double kVMinFloor = 50;
constexpr double kVMaxCeiling = 500000;
}  // namespace

bool IsPlanStopCode(int code) {
  return code == VCMD_M0 || code == VCMD_M1 || code == VCMD_M2 || code == VCMD_M30;
}

void InitVecPlanner(bool restart) {
  TVecPlanner& p = gVecPlanner;
  if (!restart) {
    const TOptions& o = XOptions;
    p.Clock = o.BoardIC == 1 ? 25000 : 24000;
    p.NAxes = o.Mode == MD_MILL || IsVecTimeZCorr() ? 3 : 2;
    const int acc[3] = {o.MillAMax_X, o.MillAMax_Y, o.MillAMax_Z};
    const int vstart[3] = {o.MillVStart_X, o.MillVStart_Y, o.MillVStart_Z};
    int smallest = -1;
    p.MaxStep = 0;
    for (int k = 0; k < 3; ++k) {
      p.Step[k] = gToolpath.Step[k];
      p.StepV[k] = 0;
      p.VStart[k] = 0;
    }
    for (int k = 0; k < p.NAxes; ++k) {
      const int64_t product = int64_t{acc[k]} * p.Step[k] * 1000;
      p.StepV[k] = product > 0 ? std::sqrt(static_cast<double>(product)) * 0.25 : 0;
      p.VStart[k] = vstart[k];
      if (p.Step[k] > p.MaxStep) p.MaxStep = p.Step[k];
      if (smallest < 0 || p.Step[k] < p.Step[smallest]) smallest = k;
    }
    const double unitsPerSec = p.Clock * 1000.0 * kUnitMkm;
    const int slowDiv = static_cast<int>(p.Clock * kSlowStepMs);
    p.VMin = slowDiv > 0 ? unitsPerSec * p.Step[smallest] / slowDiv : kVMinFloor;
    if (p.VMin < kVMinFloor) p.VMin = kVMinFloor;
    const int fastDiv =
        static_cast<int>(p.Clock * (o.BoardIC == 1 ? kFastStepMsBoard1 : kFastStepMs));
    p.VMax = fastDiv > 0 ? unitsPerSec * p.MaxStep / fastDiv : 0;
    if (p.VMax > kVMaxCeiling) p.VMax = kVMaxCeiling;
    p.Ramp2 = 2.0 * p.MaxStep;
    p.Ramp4 = 4.0 * p.MaxStep;
    p.Ramp16 = 16.0 * p.MaxStep;
    p.PlanPercent = gVecTime.SpeedPercent = VecTimeOverride();
    p.OvrRapid = o.Mode != MD_ENGRAVE && o.IsMillOvrFF;
    p.CurFeed = gVecTime.StartFeed;
    p.TwoPos = false;
    p.EndAfterLast = false;
    const int n = gVecTime.NCmds;
    if (p.LastCmd > n - 1) {
      p.LastCmd = n - 1;
    } else if (p.LastCmd < n - 1) {
      ++p.LastCmd;
      p.EndAfterLast = true;
    }
    p.NextRead = p.FirstCmd;
  }
  p.ReadDone = p.BufReady = p.EndPlanned = p.ProfDone = false;
  p.ExecState = 0;
  p.TwoPos = false;
  for (TPlanSeg& s : p.Ring) s = TPlanSeg{};
  for (TPlanFrame& f : p.Frames) f = TPlanFrame{};
  p.PrevPlanned = 0;
  p.ExecPos = 0;
  p.WritePos = p.PlanPos = p.ProfPos = 1;
  p.FramePos = PLAN_FRAMES - 1;
  TPlanSeg& start = p.Ring[0];
  start.Cmd = -1;
  start.Flags = 0;
  start.Feed = PLAN_SPECIAL_FEED;
}

double VecLength(const int32_t len[3]) {
  double sum = 0;
  for (int k = 0; k < gVecPlanner.NAxes; ++k) sum += static_cast<double>(len[k]) * len[k];
  return std::sqrt(sum);
}

double RampDist(double va, double vb, double a) {
  if (std::round(vb - va) == 0) return 0;
  return std::fabs(vb * vb - va * va) * 16 / (a * 2000);
}

double LimitByAxes(double value, TPlanSeg& seg, const int limits[3]) {
  if (seg.L < 0) seg.L = VecLength(seg.Len);
  if (std::fabs(seg.L) <= 0.0001) return value;
  for (int k = 0; k < gVecPlanner.NAxes; ++k) {
    // An axis without a configured limit does not limit.
    if (seg.Len[k] == 0 || limits[k] <= 0) continue;
    const double c = std::fabs(seg.Len[k] * value / seg.L);
    if (c > limits[k]) value = limits[k] * value / c;
  }
  return value;
}

double GetSegSpeed(const TPlanSeg& seg) {
  const TVecPlanner& p = gVecPlanner;
  double v = (seg.Flags & SEG_RAPID) && !p.OvrRapid
                 ? static_cast<double>(seg.Feed)
                 : static_cast<double>(seg.Feed) * p.PlanPercent / 100;
  if (v < p.VMin) v = p.VMin;
  if (v > p.VMax) v = p.VMax;
  return v;
}

int ClassifySeg(TPlanSeg& seg, int32_t refFlags, double v, double b, bool store) {
  if (seg.IsSpecial()) return 0;
  const TVecPlanner& p = gVecPlanner;
  if (store) seg.Flags &= ~SEG_CLASSES;
  int cls = SEG_SHORT;
  if (!(seg.Flags & SEG_KEEP_START_V)) {
    const double c = seg.EndV;
    const double a = seg.Acc;
    // Seconds to stop from the lower speed, doubled where the profile may have to slow first.
    double e = (v < c ? v : c) / (a * 1000);
    if (e < 0.01) e = 0.01;
    if (b > PLAN_TURN_V && ((b > v && c > v) || (refFlags & SEG_LONG))) e *= 2;
    const double rest = seg.L - RampDist(v, c, a);
    // Seconds at the higher speed over what the ramp leaves.
    const double x = rest / ((c > v ? c : v) * 16);
    if (x > 0.2 && rest > p.Ramp16) {
      cls = SEG_LONG;
    } else if (x > e && rest > p.Ramp4) {
      cls = SEG_MEDIUM;
    }
  }
  if (store) seg.Flags |= cls;
  return cls;
}

bool IsPlanAhead() {
  const TVecPlanner& p = gVecPlanner;
  // The segment to execute next must have been profiled (or be the stop the profiler reached).
  const int next = TVecPlanner::Next(p.ExecPos);
  if (next == p.ProfPos && !p.ProfDone) return false;
  if (p.EndPlanned) return true;
  int ahead = p.PlanPos - p.ProfPos;
  if (ahead <= 0) ahead += PLAN_RING;
  // The profiler has just taken one of the look-ahead it waited for.
  return ahead >= PLAN_AHEAD - 1;
}
