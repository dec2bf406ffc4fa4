#include "toolpath/time/q4_join.h"

#include <algorithm>
#include <cstdlib>

#include "toolpath/time/vec_time.h"

namespace {
// Sums of whole milliseconds below this are exact in the record's doubles.
constexpr int64_t kExactMs = int64_t{1} << 53;
}  // namespace

void TQ4Join::Add(const TQ4Params& q, const TQ4Block& b) {
  if (b.TooLong) {
    TooLong = true;
    return;
  }
  const int delay = q.DelayMs;
  for (int i = 0; i < b.NDeferred; ++i) {
    const TQ4Deferred& d = b.Deferred[i];
    int m = d.Rested;
    for (int a = 0; a < d.NAxes; ++a) {
      const int k = d.Axis[a];
      if (static_cast<int64_t>(LastDelta[k]) * d.Delta[a] < 0) {
        const int idle = static_cast<int>(std::min<int64_t>(Idle[k] + d.Idle[a], delay));
        const int rested = std::abs(d.G / d.Delta[a]) + idle;
        if (rested < m) m = rested;
      }
    }
    const int pause = m < delay ? delay - m : 0;
    TimeMs += pause;
    if (pause > 0) {
      ++NPauses;
      PauseMs += pause;
    }
  }
  for (int k = 0; k < q.NAxes; ++k) {
    if (b.Moved[k]) {
      LastDelta[k] = b.LastDelta[k];
      Idle[k] = static_cast<int>(b.Idle[k]);
    } else {
      Idle[k] = static_cast<int>(std::min<int64_t>(Idle[k] + b.Idle[k], delay));
    }
  }
  TimeMs += b.TimeMs;
  PauseMs += b.PauseMs;
  NPauses += b.NPauses;
  NZeroMoves += b.NZeroMoves;
  if (b.LastZeroMove >= 0) LastZeroMove = b.LastZeroMove;
  if (b.MaxFeed > MaxFeed) MaxFeed = b.MaxFeed;
  // One after the other as the plain pass adds them; the additions wait on each other anyway,
  // so the loop's own counting is spread over several.
  double length = LengthMkm;
#pragma GCC unroll 4
  for (int i = 0; i < b.NLengths; ++i) length += b.Lengths[i];
  LengthMkm = length;
}

bool TQ4Join::IsExact() const { return !TooLong && TimeMs < kExactMs && PauseMs < kExactMs; }

void TQ4Join::Store(TVecTime& v) const {
  v.TimeMs = static_cast<double>(TimeMs);
  v.PauseMs = static_cast<double>(PauseMs);
  v.NPauses = NPauses;
  v.NZeroMoves = NZeroMoves;
  v.LastZeroMove = LastZeroMove;
  v.MaxFeed = MaxFeed;
  v.LengthMkm = LengthMkm;
}
