// The work time of board type 0: each move at the programmed feed and override or at the axis
// speed limits, whichever is slower, truncated to whole milliseconds, plus the rest an axis
// needs before it reverses. The toolpath's list is timed in blocks side by side
// (toolpath/time/q4_split.h); a frame list, and a list the blocks cannot take, one command after
// the other.

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/log/log.h"
#include "common/options/options_record.h"
#include "common/system/usable_processors.h"
#include "document/seams/work_thread_services.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/time/q4_read.h"
#include "toolpath/time/q4_split.h"
#include "toolpath/time/time_units.h"
#include "toolpath/time/vec_time.h"

namespace {
// Below this a move takes no time at all.
constexpr double kZeroMoveMs = 0.01875;
// Commands a thread times at a time: their records and lengths stay in its cache.
constexpr int kBlockCmds = 16384;

void LogQ4() {
  if (!IsLogOn()) return;
  const TVecTime& v = gVecTime;
  char line[256];
  std::snprintf(line, sizeof line,
                "DoVectorsTime_Q4(): twork = %.3f sec, npauses = %d, tpause = %.3f sec, "
                "tdelay_ms = %.3f sec\n  n_t_ms_zero = %d, iv_t_ms_zero = %d\n",
                v.TimeMs / 1000, v.NPauses, v.PauseMs / 1000, v.MoveDelayMs / 1000.0,
                v.NZeroMoves, v.LastZeroMove);
  WorkThreadServices().LogUi(line);
}
}  // namespace

double GetMoveTimeQ4(const TVecCmd& cmd) {
  TVecTime& v = gVecTime;
  if (v.Feed <= 0) return 0;
  const int delta[3] = {cmd.Dx, cmd.Dy, cmd.Dz};
  const int vmax[3] = {XOptions.MillVMax_X, XOptions.MillVMax_Y, XOptions.MillVMax_Z};
  double sum = 0;
  double ratio = -1;
  bool moves = false;
  for (int k = 0; k < v.NAxes; ++k) {
    if (!delta[k]) continue;
    const double len = std::fabs(static_cast<double>(delta[k]) * gToolpath.Step[k]);
    sum += len * len;
    moves = true;
    // An axis without a speed limit does not slow the move.
    const double r = vmax[k] > 0 ? len / vmax[k] : 0;
    if (r > ratio) ratio = r;
  }
  if (!moves) return 0;
  const double length = std::sqrt(sum);
  const double atFeed =
      length * 100 * 1000 / (static_cast<double>(v.SpeedPercent) * v.Feed * 16);
  const double atLimits = ratio * 62.5;
  double t = atFeed > atLimits ? atFeed : atLimits;
  if (t < kMinMoveMs) t = kMinMoveMs;
  v.LengthMkm += length * kUnitMkm;
  return t;
}

void TimeQ4Loop(int first, int last) {
  TVecTime& v = gVecTime;
  const bool zCorr = IsVecTimeZCorr();
  int lastDelta[3] = {};
  // A slow feed under a small override over coarse steps can make one move last beyond 2^31
  // ms: the whole milliseconds and the rests are counted in 64 bits.
  int64_t idleMs[3] = {};
  for (int i = first; i <= last; ++i) {
    TVecCmd c;
    if (!GetVecTimeCmd(i, c)) continue;
    if (c.IsSpecial()) {
      if (c.Code() == VCMD_FEED) {
        v.Feed = c.Value() * 10;
        if (v.Feed > v.MaxFeed) v.MaxFeed = static_cast<float>(v.Feed);
      }
      continue;
    }
    if (zCorr) c.Dz = static_cast<int16_t>(c.Dz + c.ZCorr);
    const double t = GetMoveTimeQ4(c);
    if (t < kZeroMoveMs) {
      ++v.NZeroMoves;
      v.LastZeroMove = i;
      continue;
    }
    const int64_t g = static_cast<int64_t>(t);
    const int delta[3] = {c.Dx, c.Dy, c.Dz};
    int64_t m = INT64_MAX;
    for (int k = 0; k < v.NAxes; ++k) {
      const int d = delta[k];
      if (static_cast<int64_t>(lastDelta[k]) * d < 0) {
        const int64_t rested = std::abs(g / d) + idleMs[k];
        if (rested < m) m = rested;
      }
      if (d != 0) {
        lastDelta[k] = d;
        idleMs[k] = 0;
      } else {
        idleMs[k] = idleMs[k] + g < v.MoveDelayMs ? idleMs[k] + g : v.MoveDelayMs;
      }
    }
    const int pause = m < v.MoveDelayMs ? static_cast<int>(v.MoveDelayMs - m) : 0;
    v.TimeMs += static_cast<double>(g + pause);
    if (pause > 0) {
      ++v.NPauses;
      v.PauseMs += pause;
    }
  }
}

int DoVectorsTime_Q4(int first, int last, const TFrameList* source) {
  TVecTime& v = gVecTime;
  v.Reset();
  // A frame list sets its feed with its first frame; the toolpath's feed has nothing to say.
  v.Feed = v.StartFeed = source ? 0 : gToolpath.GetFeedAtCmd(first, false);
  v.Source = source;
  v.NCmds = VecTimeSourceCount(source);
  v.SpeedPercent = VecTimeOverride();
  const TVecTime start = v;
  // A list just read was timed as it was written: its figures stand when nothing changed since.
  if (source || (!TimeQ4FromRead(first, last) &&
                 !TimeQ4Split(first, last, kBlockCmds, UsableProcessors()))) {
    v = start;
    TimeQ4Loop(first, last);
  }
  v.Source = nullptr;
  v.TimeSec = v.TimeMs / 1000;
  LogQ4();
  return 1;
}
