// The simple model over one block: the per-move arithmetic of GetMoveTimeQ4 and the reversal
// rest of DoVectorsTime_Q4, to the bit, with the axes' state before the block left open.

#include "toolpath/time/q4_block.h"
#include "toolpath/time/q4_move_memo.h"
#include "toolpath/time/q4_move_runs.h"
#include "toolpath/time/time_units.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
// Moves this long or longer are left to the plain pass: below it no integer sum can overflow.
constexpr double kLongMoveMs = 1073741824.0;
// A move's whole milliseconds are first read from products with reciprocals, which cost a
// fraction of the divisions of the plain arithmetic. Each product strays from the quotient it
// stands for by a few roundings, less than this share of it; only a time within that of a whole
// millisecond, or one near the long moves, takes the divisions themselves.
constexpr double kProductError = 4e-15;
constexpr double kProductMoveMs = kLongMoveMs / 2;
// Whole numbers below this are exact in a double.
constexpr double kExactWhole = 9007199254740992.0;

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

// The delta of axis k of a move, Z with its correction where the estimate takes it.
int AxisDelta(const TQ4Params& q, const TVecCmd& c, int k) {
  if (k == 0) return c.Dx;
  if (k == 1) return c.Dy;
  return q.ZCorr ? static_cast<int16_t>(c.Dz + c.ZCorr) : c.Dz;
}

// The axes' state along a block is a few bits: bit k once axis k has moved in it, bit 3 + k
// while its last move went backwards. A move asks that every axis it moves has moved before,
// the same way: then it opens nothing for the join and reverses nothing, and its figures are
// its memo entry's alone. Only a first move of an axis and a reversal look at the axes.
constexpr unsigned kBackwards = 3;

template <int N>
void SetAxesAsked(TQ4MoveMemo::TEntry& e, const int* delta) {
  unsigned moves = 0, backwards = 0;
  for (int k = 0; k < N; ++k) {
    moves |= static_cast<unsigned>(delta[k] != 0) << k;
    backwards |= static_cast<unsigned>(delta[k] < 0) << k;
  }
  e.Moves = static_cast<uint8_t>(moves);
  e.Need = static_cast<uint8_t>(moves | moves << kBackwards);
  e.Want = static_cast<uint8_t>(moves | backwards << kBackwards);
}

// Where the block's moves of each set of axes last were. An axis's rest is not counted move by
// move: it grows by each move's milliseconds up to the delay, so it is the lesser of the delay
// and the milliseconds since the axis's last move, the latest move of any set it belongs to.
template <int N>
struct TLastMoves {
  static constexpr unsigned kSets = 1u << N;
  int64_t MovedAt[kSets] = {};  // the block's milliseconds of moves after the move
  int Index[kSets] = {};        // -1 when none

  TLastMoves() { std::fill(Index, Index + kSets, -1); }
  void Add(unsigned moves, int64_t movedAt, int index) {
    MovedAt[moves] = movedAt;
    Index[moves] = index;
  }
  // The index of axis k's last move and the milliseconds after it.
  int OfAxis(int k, int64_t& movedAt) const {
    const unsigned bit = 1u << k;
    int last = -1;
    movedAt = 0;
#pragma GCC unroll 4
    for (unsigned m = bit; m < kSets; m = (m + 1) | bit) {
      const bool later = Index[m] > last;
      last = later ? Index[m] : last;
      movedAt = later ? MovedAt[m] : movedAt;
    }
    return last;
  }
  // The rest of axis k, known to have moved, when the block's moves so far took movesMs. A
  // delay below zero, which no rest is shorter than, makes no pause whatever the rests are.
  int Rest(int k, int64_t movesMs, int delay) const {
    int64_t movedAt = 0;
    OfAxis(k, movedAt);
    return static_cast<int>(std::min<int64_t>(movesMs - movedAt, delay));
  }
};

// The block's moves with the count of axes fixed. A move its memo entry times alone goes the
// short way in Run; a command the memo does not hold goes to Learn, and a move that asks more
// of the axes steps out to Turn, kept out of the loop so that the few figures the short way
// keeps in registers stay there. Where such a stretch of
// moves ends, at a command that goes another way, Keep keeps it; where one may start, a kept
// stretch that the commands repeat is taken whole.
template <int N>
class TMoveTimer {
 public:
  TMoveTimer(const TQ4Params& q, TQ4Block& b)
      : Q(q),
        B(b),
        Memo(TQ4MoveMemo::ForThread(q)),
        Runs(TQ4MoveRuns::ForThread(q)),
        Feed(b.FeedIn) {
    for (int k = 0; k < 3; ++k) {
      Steps[k] = q.Step[k];
      // An axis's time at its speed limit per unit of its length; none without a limit.
      PerLimit[k] = q.VMax[k] > 0 ? 62.5 / q.VMax[k] : 0;
    }
    SetFeed(Feed);
  }

  void Run() {
    const TVecCmd* const cmds = B.Cmds;
    const int count = B.Count;
    double* out = B.Lengths;
    TQ4MoveMemo& memo = Memo;
    B.NDeferred = 0;
    int64_t movesMs = 0;
    unsigned state = 0;
    int feed = Feed;
    // The moves from here on went the short way; a kept stretch is looked for at the first.
    int from = 0;
    for (int j = 0; j != count; ++j) {
      const TVecCmd& c = cmds[j];
      const uint64_t deltas = TQ4MoveMemo::DeltasOf(c);
      const uint64_t hash = TQ4MoveMemo::HashOf(deltas, feed);
      TQ4MoveMemo::TEntry* seen = &memo.At(hash);
      if (seen->Deltas == deltas && seen->Feed == feed) {
        // An empty entry asks for what no state has.
        if ((state & seen->Need) == seen->Want) {
          // A stretch starts with a move that goes the short way.
          if (j == from) {
            const TQ4MoveRun& r = Runs.At(hash);
            // An empty stretch asks for what no state has.
            if ((state & r.Need) == r.Want && r.Words[0] == deltas && r.Feed == feed &&
                r.Count <= count - j && Repeats(r, cmds + j)) {
              for (int k = 0; k < r.NSets; ++k) {
                Last.Add(r.Set[k], movesMs + r.MsTo[k], j + r.Last[k]);
              }
              movesMs += r.Ms;
              std::memcpy(out, r.Lengths, sizeof(double) * static_cast<size_t>(r.Count));
              out += r.Count;
              j += r.Count - 1;
              from = j + 1;
              continue;
            }
          }
          movesMs += seen->G;
          *out++ = seen->LengthMkm;
          Last.Add(seen->Moves, movesMs, j);
          continue;
        }
      } else {
        if (j - from >= TQ4MoveRun::kMinMoves) Keep(from, j, feed);
        from = j + 1;
        const TLearnt learnt = Learn(c, j, deltas, *seen);
        if (learnt == TLearnt::TooLong) return;
        if (learnt == TLearnt::NoMove) {
          feed = Feed;
          continue;
        }
        if ((state & seen->Need) == seen->Want) {
          movesMs += seen->G;
          *out++ = seen->LengthMkm;
          Last.Add(seen->Moves, movesMs, j);
          continue;
        }
      }
      if (j - from >= TQ4MoveRun::kMinMoves) Keep(from, j, feed);
      from = j + 1;
      if (Turn(c, j, *seen, movesMs)) {
        movesMs += seen->G;
        *out++ = seen->LengthMkm;
      }
      state = State;
    }
    if (count - from >= TQ4MoveRun::kMinMoves) Keep(from, count, feed);
    MovesMs = movesMs;
    NLengths = static_cast<int>(out - B.Lengths);
    Finish();
  }

 private:
  enum class TLearnt { Move, NoMove, TooLong };

  void SetFeed(int feed) {
    Feed = feed;
    Divisor = FeedDivisor(Q, feed);
    PerDivisor = 1 / Divisor;
    ByProducts = Divisor > 0;
  }

  // The deltas of a command; false when it moves no axis the model times.
  bool DeltasOf(const TVecCmd& c, int* delta) const {
    int any = 0;
    for (int k = 0; k < N; ++k) {
      delta[k] = AxisDelta(Q, c, k);
      any |= delta[k];
    }
    return any != 0;
  }

  // Command c, the block's j-th, whose record the memo does not hold at the feed: a special, a
  // move timed as none, or a move whose figures go into seen.
  TLearnt Learn(const TVecCmd& c, int j, uint64_t deltas, TQ4MoveMemo::TEntry& seen) {
    if (c.IsSpecial()) {
      if (c.Code() == VCMD_FEED) {
        // Feed words most often repeat the feed in force, whose reciprocal stands.
        const int feed = Q4FeedOf(Q, c);
        if (feed != Feed) SetFeed(feed);
        if (Feed > MaxFeed) MaxFeed = static_cast<float>(Feed);
      }
      return TLearnt::NoMove;
    }
    int delta[3] = {};
    if (Feed <= 0 || !DeltasOf(c, delta)) {
      ++NZero;
      LastZero = B.First + j;
      return TLearnt::NoMove;
    }
    return Time(deltas, delta, seen) ? TLearnt::Move : TLearnt::TooLong;
  }

  // Whether the commands from cmds[0] on repeat the stretch's moves after its first.
  static bool Repeats(const TQ4MoveRun& r, const TVecCmd* cmds) {
    uint64_t differ = 0;
#pragma GCC unroll 4
    for (int i = 1; i < r.Count; ++i) differ |= TQ4MoveMemo::DeltasOf(cmds[i]) ^ r.Words[i];
    return differ == 0;
  }

  // The block's moves from..to, at least a stretch's fewest, each timed by its memo entry alone
  // at the feed, kept as a stretch: those of its first move's line, as many as a stretch holds.
  [[gnu::noinline]] void Keep(int from, int to, int feed) {
    const TVecCmd* const cmds = B.Cmds + from;
    const int most = std::min(to - from, TQ4MoveRun::kMaxMoves);
    int n = 1;
    while (n < most && cmds[n].Line == cmds[0].Line) ++n;
    if (n < TQ4MoveRun::kMinMoves) return;
    const uint64_t first = TQ4MoveMemo::DeltasOf(cmds[0]);
    TQ4MoveRun& r = Runs.At(TQ4MoveMemo::HashOf(first, feed));
    constexpr unsigned kSets = 1u << N;
    int last[kSets];
    int64_t msTo[kSets] = {};
    std::fill(last, last + kSets, -1);
    unsigned need = 0, want = 0;
    int64_t ms = 0;
    for (int i = 0; i < n; ++i) {
      const uint64_t deltas = TQ4MoveMemo::DeltasOf(cmds[i]);
      // Every move of the stretch took its figures from this entry, and none was learnt since.
      const TQ4MoveMemo::TEntry& e = Memo.At(deltas, feed);
      r.Words[i] = deltas;
      r.Lengths[i] = e.LengthMkm;
      ms += e.G;
      need |= e.Need;
      want |= e.Want;
      last[e.Moves] = i;
      msTo[e.Moves] = ms;
    }
    r.Feed = feed;
    r.Count = n;
    // Each move found the state with want's bits where it looked, so together they ask for
    // that state where any of them looked.
    r.Need = static_cast<uint8_t>(need);
    r.Want = static_cast<uint8_t>(want);
    r.Ms = ms;
    r.NSets = 0;
    for (unsigned s = 1; s < kSets; ++s) {
      if (last[s] < 0) continue;
      r.Set[r.NSets] = static_cast<uint8_t>(s);
      r.Last[r.NSets] = last[s];
      r.MsTo[r.NSets] = msTo[s];
      ++r.NSets;
    }
  }

  // Command c, the block's j-th, after moves of movesMs, whose entry asks for another state: a
  // move that reverses an axis or moves one for the first time in the block, or, on an empty
  // entry, a move timed as none. Whether it is a move, whose figures are its entry's.
  [[gnu::noinline]] bool Turn(const TVecCmd& c, int j, const TQ4MoveMemo::TEntry& seen,
                              int64_t movesMs) {
    int delta[3] = {};
    if (Feed <= 0 || !DeltasOf(c, delta)) {
      ++NZero;
      LastZero = B.First + j;
      return false;
    }
    const int g = seen.G;
    int m = INT_MAX;
    TQ4Deferred* open = nullptr;
#pragma GCC unroll 3
    for (int k = 0; k < N; ++k) {
      const int d = delta[k];
      if (d == 0) continue;
      const unsigned backwards = 1u << (k + kBackwards);
      if (!(State & (1u << k))) {
        if (!open) {
          open = &B.Deferred[B.NDeferred++];
          open->G = g;
          open->NAxes = 0;
        }
        open->Axis[open->NAxes] = k;
        open->Delta[open->NAxes] = d;
        open->Idle[open->NAxes] = movesMs;
        ++open->NAxes;
      } else if (((State & backwards) != 0) != (d < 0)) {
        // An axis that rested the whole delay makes no pause however long the move: the
        // division is left out.
        const int rest = Last.Rest(k, movesMs, Q.DelayMs);
        if (rest < Q.DelayMs) m = std::min(m, std::abs(g / d) + rest);
      }
      State = (State | 1u << k) & ~backwards;
      if (d < 0) State |= backwards;
    }
    Last.Add(seen.Moves, movesMs + g, j);
    if (open) {
      open->Rested = m;
      return true;
    }
    const int pause = m < Q.DelayMs ? Q.DelayMs - m : 0;
    if (pause > 0) {
      ++NPauses;
      PauseMs += pause;
    }
    return true;
  }

  // The figures of a move of these deltas at the feed into its memo entry; false when it is
  // too long for the blocks.
  bool Time(uint64_t deltas, const int* delta, TQ4MoveMemo::TEntry& seen) {
    // An axis that stands adds nothing to the sum (zero added to it leaves it as it is) and
    // slows nothing, so every axis is added in order without a branch on its delta.
    double len[3] = {};
    double sum = 0;
    double approx = 0;
    for (int k = 0; k < N; ++k) {
      len[k] = std::fabs(static_cast<double>(delta[k]) * Steps[k]);
      sum += len[k] * len[k];
      approx = std::max(approx, len[k] * PerLimit[k]);
    }
    const double length = std::sqrt(sum);
    const double atFeed = length * 100 * 1000;
    approx = std::max(approx, atFeed * PerDivisor);
    // The truncation of the slower of the two times is the slower of their truncations, and
    // one below the shortest time is none.
    int g = static_cast<int>(approx < kProductMoveMs ? approx : 0);
    const double rest = approx - g;
    const double margin = approx * kProductError;
    // A time within the products' error above a whole millisecond, axis-aligned moves of round
    // lengths most of all, is that millisecond when the time at the feed is not below it: the
    // divisor and the millisecond are whole numbers, so their product is exact while it stays
    // below 2^53, and neither quotient reaches the next millisecond. The conditions are taken
    // together, so that such moves, as many as a quarter of some programs', take no branch of
    // their own.
    const double wholeAtFeed = g * Divisor;
    const bool notBelow = (atFeed >= wholeAtFeed) & (wholeAtFeed < kExactWhole);
    const bool clear = (rest < 1 - margin) & ((rest > margin) | notBelow);
    if (!((approx < kProductMoveMs) & ByProducts & clear)) {
      const double t = DividedMoveMs(Q, N, delta, len, length, Divisor);
      if (!(t < kLongMoveMs)) {
        B.TooLong = true;
        return false;
      }
      g = static_cast<int>(t);
    }
    seen.Deltas = deltas;
    seen.Feed = Feed;
    seen.G = g;
    seen.LengthMkm = length * kUnitMkm;
    SetAxesAsked<N>(seen, delta);
    return true;
  }

  void Finish() {
    B.MaxFeed = MaxFeed;
    B.TimeMs = MovesMs + PauseMs;
    B.PauseMs = PauseMs;
    B.NPauses = NPauses;
    B.NZeroMoves = NZero;
    B.LastZeroMove = LastZero;
    B.NLengths = NLengths;
    for (int k = 0; k < 3; ++k) {
      const bool known = k < N && (State & (1u << k));
      int64_t movedAt = 0;
      B.Moved[k] = known;
      B.LastDelta[k] = known ? AxisDelta(Q, B.Cmds[Last.OfAxis(k, movedAt)], k) : 0;
      // An axis the model does not time stays as the block found it.
      B.Idle[k] = known ? Last.Rest(k, MovesMs, Q.DelayMs) : k < N ? MovesMs : 0;
    }
  }

  const TQ4Params& Q;
  TQ4Block& B;
  TQ4MoveMemo& Memo;
  TQ4MoveRuns& Runs;
  double Steps[3], PerLimit[3];
  int Feed;
  double Divisor = 0, PerDivisor = 0;
  bool ByProducts = false;
  float MaxFeed = 0;
  int64_t MovesMs = 0, PauseMs = 0;  // the block's milliseconds: of its moves, of its rests
  int NPauses = 0, NZero = 0, LastZero = -1, NLengths = 0;
  unsigned State = 0;
  TLastMoves<N> Last;
};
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
    TMoveTimer<3>(q, b).Run();
  } else if (q.NAxes == 2) {
    TMoveTimer<2>(q, b).Run();
  } else if (q.NAxes == 1) {
    TMoveTimer<1>(q, b).Run();
  } else {
    TMoveTimer<0>(q, b).Run();
  }
}
