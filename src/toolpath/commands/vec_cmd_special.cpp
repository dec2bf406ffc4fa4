#include <cstdint>

#include "common/options/options_record.h"
#include "toolpath/model/g_state.h"
#include "toolpath/model/vec_cmd.h"

namespace {

// The largest speed value a spindle command carries.
constexpr int kMaxSpindleSpeed = 65000;

// A time in ms as the parameter byte, in units of 500 ms: a positive time under 500 ms still
// waits one unit, a long one waits the longest the byte holds. A time below 0 (a spindle delay
// set so in the configuration; the reader refuses negative dwells) is taken as no wait.
int TimeParam(int64_t ms) {
  if (ms <= 0) return 0;
  const int64_t units = ms / 500;
  if (units >= 256) return 255;
  return units >= 1 ? static_cast<int>(units) : 1;
}

}  // namespace

void TVecCmd::MakeSpecial(int code, int value) {
  int param = 0;
  int word = 0;
  if (code == VCMD_SPINDLE_CW || code == VCMD_SPINDLE_CCW) {
    word = value == G_NONE || value < 0 ? 0 : (value > kMaxSpindleSpeed ? kMaxSpindleSpeed : value);
    param = TimeParam(XOptions.MillSpindleAccelTimeMs);
  } else if (code == VCMD_DWELL) {
    param = TimeParam(value);
  }
  Dx = static_cast<int16_t>(static_cast<uint16_t>((code & 0xFF) | param << 8));
  Dy = static_cast<int16_t>(static_cast<uint16_t>(word));
  Dz = VEC_SPECIAL;
  ZCorr = 0;
}
