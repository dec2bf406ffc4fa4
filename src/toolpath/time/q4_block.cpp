// The simple model over one block: the per-move arithmetic of GetMoveTimeQ4 and the reversal
// rest of DoVectorsTime_Q4, to the bit, with the axes' state before the block left open.

#include "toolpath/time/q4_block.h"
#include "toolpath/time/q4_move_memo.h"
#include "toolpath/time/time_units.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {
// Moves this long or longer are left to the plain pass: below it no integer sum can overflow.
constexpr double kLongMoveMs = 1073741824.0;
// A move's whole milliseconds are first read from products with reciprocals, which cost a
// fraction of the divisions of the plain arithmetic. Each product strays from the quotient it
// stands for by a few roundings, less than this share of it; only a time within that of a whole
// millisecond, or one near the long moves, takes the divisions themselves.
constexpr double kProductError = 4e-15;
constexpr double kProductMoveMs = kLongMoveMs / 2;

// The product the move time at a feed is divided by.
double FeedDivisor(const TQ4Params& q, int feed) {
  return static_cast<double>(q.Percent) * feed * 16;
}

// The time of a move from its axes' lengths, as the plain arithmetic divides it out.
double DividedMoveMs(const TQ4Params& q, int nAxes, const int* delta, const double* len,
                     double length, double divisor) {
  double ratio = -1;
  for (int k = 0; k < nAxes; ++k) {
    if (!delta[k]) continue;
    const double r = q.VMax[k] > 0 ? len[k] / q.VMax[k] : 0;
    if (r > ratio) ratio = r;
  }
  const double atFeed = length * 100 * 1000 / divisor;
  const double atLimits = ratio * 62.5;
  const double t = atFeed > atLimits ? atFeed : atLimits;
  return t < kMinMoveMs ? kMinMoveMs : t;
}

// One axis's state along the block.
struct TAxisState {
  bool Known = false;  // moved in the block
  int LastDelta = 0;
  int Idle = 0;        // its rest since its last move, once known
  int64_t Before = 0;  // the milliseconds of the block's moves before its first
};

// The block's moves with the count of axes fixed, so that each axis's arithmetic and state
// stay in registers rather than in loops over arrays.
template <int N>
void TimeMoves(const TQ4Params& q, TQ4Block& b) {
  const int delay = q.DelayMs;
  int feed = b.FeedIn;
  double divisor = FeedDivisor(q, feed);
  double perDivisor = 1 / divisor;
  bool byProducts = divisor > 0;
  double step[3], perLimit[3];
  for (int k = 0; k < 3; ++k) {
    step[k] = q.Step[k];
    // An axis's time at its speed limit per unit of its length; none without a limit.
    perLimit[k] = q.VMax[k] > 0 ? 62.5 / q.VMax[k] : 0;
  }
  float maxFeed = 0;
  int64_t timeMs = 0, pauseMs = 0;
  int nPauses = 0, nZero = 0, lastZero = -1, nLengths = 0;
  TAxisState axes[3];
  TQ4MoveMemo& memo = TQ4MoveMemo::ForThread(q);
  b.NDeferred = 0;
  for (int j = 0; j < b.Count; ++j) {
    const TVecCmd& c = b.Cmds[j];
    if (c.IsSpecial()) {
      if (c.Code() == VCMD_FEED) {
        feed = Q4FeedOf(q, c);
        divisor = FeedDivisor(q, feed);
        perDivisor = 1 / divisor;
        byProducts = divisor > 0;
        if (feed > maxFeed) maxFeed = static_cast<float>(feed);
      }
      continue;
    }
    const int delta[3] = {c.Dx, c.Dy, q.ZCorr ? static_cast<int16_t>(c.Dz + c.ZCorr) : c.Dz};
    int any = 0;
#pragma GCC unroll 3
    for (int k = 0; k < N; ++k) any |= delta[k];
    if (feed <= 0 || any == 0) {
      ++nZero;
      lastZero = b.First + j;
      continue;
    }
    const uint64_t deltas = TQ4MoveMemo::DeltasOf(c);
    TQ4MoveMemo::TEntry& seen = memo.At(deltas, feed);
    int g;
    if (seen.Deltas == deltas && seen.Feed == feed) {
      b.Lengths[nLengths++] = seen.LengthMkm;
      g = seen.G;
    } else {
      // An axis that stands adds nothing to the sum (zero added to it leaves it as it is) and
      // slows nothing, so every axis is added in order without a branch on its delta.
      double len[3] = {};
      double sum = 0;
      double approx = 0;
#pragma GCC unroll 3
      for (int k = 0; k < N; ++k) {
        len[k] = std::fabs(static_cast<double>(delta[k]) * step[k]);
        sum += len[k] * len[k];
        approx = std::max(approx, len[k] * perLimit[k]);
      }
      const double length = std::sqrt(sum);
      approx = std::max(approx, length * 100 * 1000 * perDivisor);
      const double lengthMkm = length * kUnitMkm;
      b.Lengths[nLengths++] = lengthMkm;
      // The truncation of the slower of the two times is the slower of their truncations, and
      // one below the shortest time is none.
      g = static_cast<int>(approx < kProductMoveMs ? approx : 0);
      const double rest = approx - g;
      const double margin = approx * kProductError;
      if (!(approx < kProductMoveMs) || !byProducts || rest <= margin || rest >= 1 - margin) {
        const double t = DividedMoveMs(q, N, delta, len, length, divisor);
        if (!(t < kLongMoveMs)) {
          b.TooLong = true;
          return;
        }
        g = static_cast<int>(t);
      }
      seen = {deltas, feed, g, lengthMkm};
    }
    int m = INT_MAX;
    TQ4Deferred* open = nullptr;
#pragma GCC unroll 3
    for (int k = 0; k < N; ++k) {
      TAxisState& a = axes[k];
      const int d = delta[k];
      if (d != 0) {
        if (!a.Known) {
          if (!open) {
            open = &b.Deferred[b.NDeferred++];
            open->G = g;
            open->NAxes = 0;
          }
          open->Axis[open->NAxes] = k;
          open->Delta[open->NAxes] = d;
          open->Idle[open->NAxes] = a.Before;
          ++open->NAxes;
          a.Known = true;
        } else if ((a.LastDelta ^ d) < 0) {
          // A known axis's last delta is not zero: the signs differ when it reverses.
          const int rested = std::abs(g / d) + a.Idle;
          if (rested < m) m = rested;
        }
        a.LastDelta = d;
        a.Idle = 0;
      } else if (a.Known) {
        a.Idle = a.Idle + g < delay ? a.Idle + g : delay;
      } else {
        a.Before += g;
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
    const TAxisState& a = axes[k];
    b.Moved[k] = a.Known;
    b.LastDelta[k] = a.LastDelta;
    b.Idle[k] = a.Known ? a.Idle : a.Before;
  }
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
  // The arrays hold three axes; a model of fewer times only its first ones.
  if (q.NAxes >= 3) {
    TimeMoves<3>(q, b);
  } else if (q.NAxes == 2) {
    TimeMoves<2>(q, b);
  } else if (q.NAxes == 1) {
    TimeMoves<1>(q, b);
  } else {
    TimeMoves<0>(q, b);
  }
}
