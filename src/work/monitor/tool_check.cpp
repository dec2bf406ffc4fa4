/*
 * Watches that the tool stays on the running command's segment. CheckToolOnToolpath measures the
 * displayed point's distance from p0-p1 at most once per 100 ms; up to 0.1 mm counts as on the
 * path and clears the miss count. The third miss in a row marks a position error and raises
 * StopWorkFlag on the work thread.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "common/frame/clock.h"
#include "common/log/log.h"
#include "common/texts/append_format.h"
#include "common/texts/string_table.h"
#include "common/units/step_units.h"
#include "link/worker/work_thread.h"
#include "work/exec/work_exec.h"
#include "work/monitor/work_monitor.h"

namespace {

constexpr uint32_t kCheckPeriodMs = 100;
constexpr double kMaxDistMm = 0.1;
constexpr int32_t kStopCount = 3;
constexpr int kTextOffPath = 599;

// Projects p on the segment and clamps to its ends. With a=(0,0,0) and b=(10,0,0), p=(5,3,0) gives
// t=50/100=0.5 and distance 3, while p=(12,0,0) gives t=1.2, clamped to 1, and distance 2. Equal
// ends give t=0, the distance to a, instead of a division by zero.
double DistToSegment(const double p[3], const double a[3], const double b[3]) {
  double ab[3], ap[3];
  double len2 = 0, dot = 0;
  for (int i = 0; i < 3; ++i) {
    ab[i] = b[i] - a[i];
    ap[i] = p[i] - a[i];
    len2 += ab[i] * ab[i];
    dot += ab[i] * ap[i];
  }
  const double t = len2 > 0 ? std::clamp(dot / len2, 0.0, 1.0) : 0.0;
  double d2 = 0;
  for (int i = 0; i < 3; ++i) {
    const double e = ap[i] - t * ab[i];
    d2 += e * e;
  }
  return std::sqrt(d2);
}

std::string OffPathText(const double pt[3], const double p0[3], const double p1[3],
                        const TWorkStatus& st, double d, bool back) {
  std::string text = LoadStr(kTextOffPath);
  text += FormatF(" mxframe=%d, d=%.3lf, NMillMxDistErr=%d, IsVecBack=%d\n", st.Dsp.Index, d,
                  gWorkExec.NMillMxDistErr, back ? 1 : 0);
  text += FormatF(
      " p_dsp( x%.3lf y%.3lf z%.3lf), p0( x%.3lf y%.3lf z%.3lf), p1( x%.3lf y%.3lf z%.3lf) mm\n",
      pt[0], pt[1], pt[2], p0[0], p0[1], p0[2], p1[0], p1[1], p1[2]);
  auto s = [](const double* p, int axis) { return MmToSteps(axis, p[axis]); };
  text +=
      FormatF(" p_dsp( x%6d y%6d z%6d), p0( x%6d y%6d z%6d), p1( x%6d y%6d z%6d) steps\n", s(pt, 0),
              s(pt, 1), s(pt, 2), s(p0, 0), s(p0, 1), s(p0, 2), s(p1, 0), s(p1, 1), s(p1, 2));
  return text;
}

}  // namespace

void CheckToolOnToolpath(const double pt[3], const double p0[3], const double p1[3],
                         const TWorkStatus& st, bool back) {
  TWorkExec& e = gWorkExec;
  const uint32_t now = Clock().TickMs();
  // Unsigned subtraction keeps the period right when the tick counter wraps.
  if (now - e.LastToolCheckTick < kCheckPeriodMs) return;
  e.LastToolCheckTick = now;
  const double d = DistToSegment(pt, p0, p1);
  if (d <= kMaxDistMm) {
    e.NMillMxDistErr = 0;
    return;
  }
  ++e.NMillMxDistErr;
  const bool log = IsLogOn();
  // The text is built only while MxErrText is empty: at the first miss with the log on, otherwise
  // at the third. Later misses do not overwrite it.
  if ((log || e.NMillMxDistErr >= kStopCount) && e.MxErrText.empty()) {
    e.MxErrText = OffPathText(pt, p0, p1, st, d, back);
    if (log) gWorkThread.LogUi(e.MxErrText.c_str());
  }
  if (e.NMillMxDistErr >= kStopCount) {
    e.IsMxPosErr = true;
    gWorkThread.Flags.StopWorkFlag = true;
  }
}
