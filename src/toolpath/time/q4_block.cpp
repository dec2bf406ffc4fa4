// The simple model over one block: the per-move arithmetic of GetMoveTimeQ4 and the reversal
// rest of DoVectorsTime_Q4, step for step, with the axes' state before the block left open.

#include "toolpath/time/q4_block.h"
#include "toolpath/time/time_units.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace {
// Moves this long or longer are left to the plain pass: below it no integer sum can overflow.
constexpr double kLongMoveMs = 1073741824.0;

// The product the move time at a feed is divided by.
double FeedDivisor(const TQ4Params& q, int feed) {
  return static_cast<double>(q.Percent) * feed * 16;
}
}  // namespace

int Q4FeedOf(const TQ4Params& q, const TVecCmd& c) {
  return q.Engrave ? q.EngraveFeed[c.Param() & 1] : c.Value() * 10;
}

void FindQ4BlockFeed(const TQ4Params& q, TQ4Block& b) {
  b.HasFeed = false;
  for (int j = b.Count - 1; j >= 0; --j) {
    const TVecCmd& c = b.Cmds[j];
    if (c.IsSpecial() && c.Code() == VCMD_FEED) {
      b.HasFeed = true;
      b.FeedOut = Q4FeedOf(q, c);
      return;
    }
  }
}

void TimeQ4Block(const TQ4Params& q, TQ4Block& b) {
  const int nAxes = q.NAxes;
  const int delay = q.DelayMs;
  int feed = b.FeedIn;
  double divisor = FeedDivisor(q, feed);
  float maxFeed = 0;
  int64_t timeMs = 0, pauseMs = 0;
  int nPauses = 0, nZero = 0, lastZero = -1, nLengths = 0;
  bool known[3] = {};
  int lastDelta[3] = {};
  int idle[3] = {};
  int64_t before[3] = {};
  b.NDeferred = 0;
  for (int j = 0; j < b.Count; ++j) {
    const TVecCmd& c = b.Cmds[j];
    if (c.IsSpecial()) {
      if (c.Code() == VCMD_FEED) {
        feed = Q4FeedOf(q, c);
        divisor = FeedDivisor(q, feed);
        if (feed > maxFeed) maxFeed = static_cast<float>(feed);
      }
      continue;
    }
    const int delta[3] = {c.Dx, c.Dy, q.ZCorr ? static_cast<int16_t>(c.Dz + c.ZCorr) : c.Dz};
    double sum = 0;
    double ratio = -1;
    bool moves = false;
    if (feed > 0) {
      for (int k = 0; k < nAxes; ++k) {
        if (!delta[k]) continue;
        const double len = std::fabs(static_cast<double>(delta[k]) * q.Step[k]);
        sum += len * len;
        moves = true;
        const double r = q.VMax[k] > 0 ? len / q.VMax[k] : 0;
        if (r > ratio) ratio = r;
      }
    }
    if (!moves) {
      ++nZero;
      lastZero = b.First + j;
      continue;
    }
    const double length = std::sqrt(sum);
    const double atFeed = length * 100 * 1000 / divisor;
    const double atLimits = ratio * 62.5;
    double t = atFeed > atLimits ? atFeed : atLimits;
    if (t < kMinMoveMs) t = kMinMoveMs;
    b.Lengths[nLengths++] = length * kUnitMkm;
    if (!(t < kLongMoveMs)) {
      b.TooLong = true;
      return;
    }
    const int g = static_cast<int>(t);
    int m = INT_MAX;
    TQ4Deferred* open = nullptr;
    for (int k = 0; k < nAxes; ++k) {
      const int d = delta[k];
      if (d != 0) {
        if (!known[k]) {
          if (!open) {
            open = &b.Deferred[b.NDeferred++];
            open->G = g;
            open->NAxes = 0;
          }
          open->Axis[open->NAxes] = k;
          open->Delta[open->NAxes] = d;
          open->Idle[open->NAxes] = before[k];
          ++open->NAxes;
          known[k] = true;
        } else if (static_cast<int64_t>(lastDelta[k]) * d < 0) {
          const int rested = std::abs(g / d) + idle[k];
          if (rested < m) m = rested;
        }
        lastDelta[k] = d;
        idle[k] = 0;
      } else if (known[k]) {
        idle[k] = idle[k] + g < delay ? idle[k] + g : delay;
      } else {
        before[k] += g;
      }
    }
    timeMs += g;
    if (open) {
      open->Rested = m;
      continue;
    }
    const int pause = m < delay ? delay - m : 0;
    timeMs += pause;
    if (pause > 0) {
      ++nPauses;
      pauseMs += pause;
    }
  }
  b.MaxFeed = maxFeed;
  b.TimeMs = timeMs;
  b.PauseMs = pauseMs;
  b.NPauses = nPauses;
  b.NZeroMoves = nZero;
  b.LastZeroMove = lastZero;
  b.NLengths = nLengths;
  for (int k = 0; k < 3; ++k) {
    b.Moved[k] = known[k];
    b.LastDelta[k] = lastDelta[k];
    b.Idle[k] = known[k] ? idle[k] : before[k];
  }
}
