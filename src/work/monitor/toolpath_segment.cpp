/*
 * Turns toolpath commands, which hold a start in micrometres and deltas in steps, into millimetre
 * geometry that the vector tick measures progress with and checks the tool against.
 */
#include "work/monitor/toolpath_segment.h"

#include <cmath>

#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "common/units/units.h"
#include "link/wire/work_loop_data.h"

namespace {

void DeltasMm(const TToolpathCmd& c, int dzSteps, double d[3]) {
  d[0] = StepsToMm(c.Dx, AXIS_X);
  d[1] = StepsToMm(c.Dy, AXIS_Y);
  d[2] = StepsToMm(dzSteps, AXIS_Z);
}

}  // namespace

// Dz doubles as the mark of a special command, so callers test this before they take Dz as a
// distance.
bool IsMoveCmd(const TToolpathCmd& c) { return c.Dz != VEC_CMD_DZ; }

double CmdLenMm(const TToolpathCmd& c) {
  double d[3];
  DeltasMm(c, c.Dz, d);
  return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

TToolSegment CmdSegment(const TToolpathCmd& c) {
  TToolSegment s;
  s.P0[0] = c.X / MKM_PER_MM;
  s.P0[1] = c.Y / MKM_PER_MM;
  s.P0[2] = c.Z / MKM_PER_MM;
  double d[3];
  // CmdLenMm leaves SurfCorr out, so the segment may be longer or shorter than the length counted
  // as progress.
  DeltasMm(c, XOptions.IsMillScanGridOn ? c.Dz + c.SurfCorr : c.Dz, d);
  for (int i = 0; i < 3; ++i) s.P1[i] = s.P0[i] + d[i];
  return s;
}

void DisplayPointMm(const TWorkStatus& st, double pt[3]) {
  pt[0] = StepsToMm(st.Dsp.X, AXIS_X);
  pt[1] = StepsToMm(st.Dsp.Y, AXIS_Y);
  pt[2] = StepsToMm(st.Dsp.Z, AXIS_Z);
}

double DistMm(const double a[3], const double b[3]) {
  double d2 = 0;
  for (int i = 0; i < 3; ++i) d2 += (b[i] - a[i]) * (b[i] - a[i]);
  return std::sqrt(d2);
}
