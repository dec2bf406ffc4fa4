/*
 * Derives the ramp length from speed squared over acceleration, then rounds it and holds it within
 * limits.
 */
#include "common/motion/calc_ramp_len.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/options/options_record.h"
#include "common/motion/step_dividers.h"

namespace {

constexpr int64_t MIN_RAMP_MKM = 2000;
constexpr int64_t RAMP_QUANTUM_MKM = 500;

}  // namespace

int CalcRampLen(int feed, bool emerg, const TOptions& o) {
  const int accel = emerg ? o.AccLaserEmergMmSec2 : o.AccLaserMmSec2;
  if (accel <= 0) return static_cast<int>(MIN_RAMP_MKM);
  const double v = feed / 60.0;
  const int64_t s = o.StepX >> GetAxisNibble(o.HStep, AXIS_X);
  // Feed 6000 is 100 mm/s; with acceleration 1000 that gives 10000 micrometres. A step s of 400
  // takes off 100, and 9900 rounds up to 10000.
  int64_t len = static_cast<int64_t>(std::ceil(1000.0 * v * v / accel)) - (s + 3) / 4;
  if (len <= RAMP_QUANTUM_MKM) return static_cast<int>(MIN_RAMP_MKM);
  len = (len + RAMP_QUANTUM_MKM - 1) / RAMP_QUANTUM_MKM * RAMP_QUANTUM_MKM;
  if (len < MIN_RAMP_MKM) return static_cast<int>(MIN_RAMP_MKM);
  return static_cast<int>(std::min(len, s * 25000 / 16));
}
