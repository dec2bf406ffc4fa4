// Blocks of the simple model whose moves repeat, so that most take their figures from the memo
// without a look at the axes, or whose lines repeat, so that whole stretches are taken at once,
// against the plain pass over the same commands: reversals, feed changes, moves timed as none
// and first moves of an axis in the middle of such runs, under every count of axes, with and
// without the Z correction, for several rests and block sizes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "toolpath/time/q4_block.h"
#include "toolpath/time/q4_join.h"
#include "toolpath/time/q4_move_memo.h"
#include "toolpath/time/q4_move_runs.h"
#include "toolpath/time/q4_read.h"
#include "toolpath/time/q4_split.h"
#include "vec_time_fixture.h"

namespace {

std::vector<TVecCmd> Repeat(std::vector<TVecCmd> cmds, const TVecCmd& c, int n) {
  for (int i = 0; i < n; ++i) cmds.push_back(c);
  return cmds;
}

TVecCmd Corrected(int dx, int dy, int dz, int zCorr) {
  TVecCmd c = TpMove(dx, dy, dz, 0);
  c.ZCorr = static_cast<int16_t>(zCorr);
  return c;
}

// The moves in a line of their own, as the commands of one line of the program.
std::vector<TVecCmd> InLine(std::vector<TVecCmd> cmds, const std::vector<TVecCmd>& moves,
                            int line) {
  for (TVecCmd c : moves) {
    c.Line = static_cast<uint32_t>(line);
    cmds.push_back(c);
  }
  return cmds;
}

// The chords of a quarter turn, the one axis ever faster, the other ever slower, Z now and then.
std::vector<TVecCmd> Chords(int sx, int sy, int n) {
  std::vector<TVecCmd> c;
  for (int k = 0; k < n; ++k) c.push_back(TpMove(sx * (k + 1), sy * (n - k), k % 3 == 2, 0));
  return c;
}

struct TRunCase {
  const char* name;
  std::function<std::vector<TVecCmd>()> cmds;
};

const TRunCase kRunCases[] = {
    {"an axis reverses inside a run",
     [] {
       auto c = Repeat({TpFeed(2000)}, TpMove(400, 30, 0, 0), 6);
       c = Repeat(c, TpMove(-400, 30, 0, 0), 4);
       return Repeat(c, TpMove(400, 30, 0, 0), 5);
     }},
    {"the feed changes inside a run",
     [] {
       auto c = Repeat({TpFeed(600)}, TpMove(300, -200, 40, 0), 4);
       c.push_back(TpFeed(15000));
       c = Repeat(c, TpMove(300, -200, 40, 0), 4);
       c.push_back(TpFeed(600));
       return Repeat(c, TpMove(-300, -200, 40, 0), 3);
     }},
    {"feed words repeating the feed in force, at a block's start and inside runs",
     [] {
       auto c = Repeat({TpFeed(2000), TpFeed(2000)}, TpMove(120, -40, 0, 0), 3);
       c.push_back(TpFeed(2000));
       c = Repeat(c, TpMove(120, -40, 0, 0), 4);
       c.push_back(TpFeed(600));
       c.push_back(TpFeed(600));
       c = Repeat(c, TpMove(-120, 40, 3, 0), 2);
       c.push_back(TpFeed(2000));
       c.push_back(TpFeed(2000));
       return Repeat(c, TpMove(120, 40, 0, 0), 3);
     }},
    {"moves timed as none inside a run",
     [] {
       auto c = Repeat({TpFeed(2000)}, TpMove(50, 0, 0, 0), 3);
       c.push_back(TpMove(0, 0, 0, 0));
       c = Repeat(c, TpMove(50, 0, 0, 0), 2);
       c.push_back(TpMove(0, 0, 0, 0));
       c.push_back(TpFeed(0));
       c = Repeat(c, TpMove(-50, 0, 0, 0), 2);
       c.push_back(TpFeed(2000));
       return Repeat(c, TpMove(-50, 0, 0, 0), 3);
     }},
    {"axes move for the first time after runs of others",
     [] {
       auto c = Repeat({TpFeed(2000)}, TpMove(200, 0, 0, 0), 3);
       c = Repeat(c, TpMove(0, -200, 0, 0), 3);
       c = Repeat(c, TpMove(0, 0, 90, 0), 2);
       c = Repeat(c, TpMove(200, 200, -90, 0), 3);
       return Repeat(c, TpMove(-200, 200, 90, 0), 2);
     }},
    {"moves of no whole millisecond between reversals",
     [] {
       auto c = Repeat({TpFeed(655350)}, TpMove(3000, 0, 0, 0), 2);
       c = Repeat(c, TpMove(0, 1, 0, 0), 7);
       c = Repeat(c, TpMove(-3000, 0, 0, 0), 2);
       c = Repeat(c, TpMove(0, -1, 1, 0), 5);
       c = Repeat(c, TpMove(3000, 1, -1, 0), 2);
       return Repeat(c, TpMove(0, 0, -1, 0), 3);
     }},
    {"the Z correction turns the Z delta inside a run",
     [] {
       auto c = Repeat({TpFeed(2000)}, Corrected(100, 0, 20, 0), 3);
       c = Repeat(c, Corrected(100, 0, 20, -20), 2);
       c = Repeat(c, Corrected(100, 0, 20, -45), 3);
       c = Repeat(c, Corrected(100, 0, 20, 0), 2);
       return Repeat(c, Corrected(0, 0, 5, -5), 2);
     }},
    {"specials between the moves of a run",
     [] {
       auto c = Repeat({TpFeed(2000)}, TpMove(70, 70, 0, 0), 3);
       c.push_back(TpSpecial(VCMD_LINE, 0, 0, 1));
       c.push_back(TpSpecial(VCMD_SPINDLE_CW, 1, 1200, 2));
       c = Repeat(c, TpMove(70, -70, 0, 0), 3);
       c.push_back(TpSpecial(VCMD_DWELL, 2, 0, 3));
       return Repeat(c, TpMove(-70, -70, 0, 0), 3);
     }},
    {"stretches of moves met again, some cut short",
     [] {
       // Stretches of chords like an arc's, each met again now and then with another end, and
       // more kinds of move than the memo keeps, so that its entries give way to others.
       std::vector<TVecCmd> c = {TpFeed(2000)};
       uint32_t seed = 7;
       for (int i = 0; i < 900; ++i) {
         seed = seed * 1103515245u + 12345u;
         const int kind = static_cast<int>((seed >> 8) % 90);
         const int length = 4 + kind % 7;
         const int cut = (seed >> 20) % 4 == 0 ? length / 2 : length;
         for (int k = 0; k < cut; ++k) c.push_back(TpMove(kind + 1, k + 1, kind % 3, 0));
         // A move of its own between stretches, and now and then a turn back.
         c.push_back(TpMove(-(i % 5 == 0) * 9, 500 + i, 0, 0));
       }
       return c;
     }},
    {"lines of chords met again",
     [] {
       std::vector<TVecCmd> c = {TpFeed(2000)};
       int line = 1;
       for (int i = 0; i < 5; ++i) c = InLine(c, Chords(3, 2, 7), line++);
       // Two lines one after the other with nothing between.
       for (int i = 0; i < 3; ++i) {
         c = InLine(c, Chords(3, 2, 7), line++);
         c = InLine(c, Chords(-2, 3, 5), line++);
       }
       // Longer than a stretch holds, twice.
       c = InLine(c, Chords(1, 1, 45), line++);
       c = InLine(c, Chords(1, 1, 45), line++);
       return InLine(c, Chords(3, 2, 7), line);
     }},
    {"a line met again after an axis turned back",
     [] {
       std::vector<TVecCmd> c = {TpFeed(2000)};
       int line = 1;
       for (int i = 0; i < 4; ++i) {
         c = InLine(c, Chords(3, 2, 7), line++);
         // Y backwards, then the line again: its first move turns Y.
         c = InLine(c, {TpMove(0, -40, 0, 0)}, line++);
         c = InLine(c, Chords(3, 2, 7), line++);
         // X backwards and Z up: a move deeper in the line turns them.
         c = InLine(c, {TpMove(-40, 0, -1, 0)}, line++);
       }
       // A line going back, kept from its first move, then met after the axes went forward.
       for (int i = 0; i < 3; ++i) {
         c = InLine(c, {TpMove(-40, -40, 0, 0)}, line++);
         c = InLine(c, Chords(-2, -3, 5), line++);
         c = InLine(c, {TpMove(40 * (i != 1), 40 * (i != 0), 0, 0)}, line++);
         c = InLine(c, Chords(-2, -3, 5), line++);
       }
       return c;
     }},
    {"a line met again at other feeds",
     [] {
       std::vector<TVecCmd> c = {TpFeed(2000)};
       int line = 1;
       for (int i = 0; i < 3; ++i) {
         c = InLine(c, Chords(3, 2, 7), line++);
         c.push_back(TpFeed(600 + 700 * i));
         c = InLine(c, Chords(3, 2, 7), line++);
         // No feed: the line's moves are timed as none.
         c.push_back(TpFeed(0));
         c = InLine(c, Chords(3, 2, 7), line++);
         c.push_back(TpFeed(2000));
       }
       return c;
     }},
    {"a line met again with one move other",
     [] {
       std::vector<TVecCmd> c = {TpFeed(2000)};
       int line = 1;
       for (int i = 0; i < 4; ++i) {
         c = InLine(c, Chords(3, 2, 7), line++);
         std::vector<TVecCmd> other = Chords(3, 2, 7);
         other[static_cast<size_t>(i == 3 ? 6 : 2 * i)].Dx += 1;
         c = InLine(c, other, line++);
         // A move of no steps in the middle, a special at the end.
         other = Chords(3, 2, 7);
         other[3] = TpMove(0, 0, 0, 0);
         other.push_back(TpSpecial(VCMD_LINE, 0, 0, 0));
         c = InLine(c, other, line++);
       }
       return c;
     }},
    {"a line met again at a feed its stretch shares a place with",
     [] {
       const std::vector<TVecCmd> chords = Chords(3, 2, 7);
       const uint64_t first = TQ4MoveMemo::DeltasOf(chords[0]);
       const auto probe = std::make_unique<TQ4MoveRuns>();
       int other = 2010;
       while (&probe->At(TQ4MoveMemo::HashOf(first, other)) !=
              &probe->At(TQ4MoveMemo::HashOf(first, 2000))) {
         other += 10;
       }
       // The first line moves the axes for the first time, the second is kept whole.
       std::vector<TVecCmd> c = {TpFeed(2000)};
       c = InLine(c, chords, 1);
       c.push_back(TpSpecial(VCMD_LINE, 0, 0, 2));
       c = InLine(c, chords, 3);
       c.push_back(TpFeed(other));
       return InLine(c, chords, 4);
     }},
    {"lines of chords with Z corrections",
     [] {
       std::vector<TVecCmd> c = {TpFeed(2000)};
       int line = 1;
       for (int i = 0; i < 6; ++i) {
         std::vector<TVecCmd> chords = Chords(3, 2, 6);
         for (size_t k = 0; k < chords.size(); ++k) {
           chords[k].ZCorr = static_cast<int16_t>(i % 3 == 2 && k == 3 ? -2 : 0);
         }
         c = InLine(c, chords, line++);
       }
       return c;
     }},
};

struct TRunSetting {
  int nAxes;
  int delayMs;
  int vmaxZ;
};

class Q4BlockRuns : public TVecTimeTest {
 protected:
  // gVecTime prepared for the whole list, with the count of axes set.
  static void Prepare(int nAxes) {
    TVecTime& v = gVecTime;
    v.Reset();
    v.Feed = v.StartFeed = gToolpath.GetFeedAtCmd(0, false);
    v.Source = nullptr;
    v.NCmds = VecTimeSourceCount(nullptr);
    v.SpeedPercent = VecTimeOverride();
    v.NAxes = nAxes;
  }
};

// The plain pass over the list with its corrections taken into its Z deltas, against the blocks
// over the list with the correction: the same commands as the estimate sees them.
TEST_F(Q4BlockRuns, RepeatedMovesGiveThePlainPassFigures) {
  const TRunSetting settings[] = {{3, 0, 400000}, {3, 1, 7000},  {3, 50, 400000},
                                  {3, -5, 7000},  {2, 30, 7000}, {1, 30, 400000}};
  int withPauses = 0;
  for (const TRunCase& rc : kRunCases) {
    const std::vector<TVecCmd> cmds = rc.cmds();
    for (const bool zCorr : {false, true}) {
      std::vector<TVecCmd> folded = cmds;
      for (TVecCmd& c : folded) {
        if (zCorr && !c.IsSpecial()) c.Dz = static_cast<int16_t>(c.Dz + c.ZCorr);
        c.ZCorr = 0;
      }
      SetCmds(folded);
      const int n = gToolpath.CmdCount();
      for (const TRunSetting& s : settings) {
        XOptions.VecTimeMoveDelayMs = s.delayMs;
        XOptions.MillVMax_Z = s.vmaxZ;
        Prepare(s.nAxes);
        TimeQ4Loop(0, n - 1);
        const TVecTime plain = gVecTime;
        if (plain.NPauses > 0) ++withPauses;
        TQ4Params q = Q4Params(gVecTime);
        q.ZCorr = zCorr;
        // Twice over, so that the second pass finds its moves in the memo.
        for (const int pass : {0, 1}) {
          for (const int block : {1, 2, 3, 5, 9, 13, 1000}) {
            SCOPED_TRACE(testing::Message()
                         << rc.name << ", correction " << zCorr << ", axes " << s.nAxes
                         << ", delay " << s.delayMs << ", block " << block << ", pass " << pass);
            TQ4Join join;
            int feed = plain.StartFeed;
            std::vector<double> lengths(static_cast<size_t>(block));
            for (int first = 0; first < n; first += block) {
              TQ4Block b;
              b.Cmds = cmds.data() + first;
              b.First = first;
              b.Count = std::min(block, n - first);
              b.FeedIn = feed;
              b.Lengths = lengths.data();
              FindQ4BlockFeed(q, b);
              if (!b.HasFeed) b.FeedOut = b.FeedIn;
              TimeQ4Block(q, b);
              join.Add(q, b);
              feed = b.FeedOut;
            }
            ASSERT_TRUE(join.IsExact());
            EXPECT_EQ(static_cast<double>(join.TimeMs), plain.TimeMs);
            EXPECT_EQ(static_cast<double>(join.PauseMs), plain.PauseMs);
            EXPECT_EQ(join.NPauses, plain.NPauses);
            EXPECT_EQ(join.NZeroMoves, plain.NZeroMoves);
            EXPECT_EQ(join.LastZeroMove, plain.LastZeroMove);
            EXPECT_EQ(join.MaxFeed, plain.MaxFeed);
            EXPECT_EQ(std::memcmp(&join.LengthMkm, &plain.LengthMkm, sizeof(double)), 0)
                << join.LengthMkm << " " << plain.LengthMkm;
            EXPECT_EQ(feed, plain.Feed);
          }
        }
      }
    }
  }
  // The reversals rest in most of the cases.
  EXPECT_GT(withPauses, 20);
}

// A block that ends inside a line whose stretch is kept: the block's moves end where it does,
// whatever commands follow it.
TEST_F(Q4BlockRuns, AStretchPastTheBlocksEndIsNotTaken) {
  TQ4Params q;
  q.Step[0] = q.Step[1] = q.Step[2] = 200;
  q.VMax[0] = q.VMax[1] = q.VMax[2] = 50000;
  std::vector<TVecCmd> cmds = InLine({TpFeed(2000)}, Chords(3, 2, 7), 1);
  cmds.push_back(TpSpecial(VCMD_LINE, 0, 0, 2));
  cmds = InLine(cmds, Chords(3, 2, 7), 3);
  const int head = 9;  // the commands before the second line
  auto time = [&q](const std::vector<TVecCmd>& all, int count) {
    std::vector<double> lengths(static_cast<size_t>(count) + 1, -1.0);
    TQ4Block b;
    b.Cmds = all.data();
    b.Count = count;
    b.Lengths = lengths.data();
    TimeQ4Block(q, b);
    EXPECT_EQ(b.NLengths, count - 2);
    EXPECT_EQ(lengths.back(), -1.0);
    return b.TimeMs;
  };
  // The whole, twice, keeps the line's stretch from its first move: the first time that move
  // is not yet in the memo.
  time(cmds, static_cast<int>(cmds.size()));
  time(cmds, static_cast<int>(cmds.size()));
  for (int cut = 1; cut < 7; ++cut) {
    std::vector<TVecCmd> alone(cmds.begin(), cmds.begin() + head + cut);
    alone.push_back(TpMove(9, 9, 9, 4));
    EXPECT_EQ(time(cmds, head + cut), time(alone, head + cut)) << cut;
  }
}

// A move too long for the blocks' sums after a run the memo times: the block says so, and the
// join leaves the list to the plain pass.
TEST_F(Q4BlockRuns, AMoveTooLongAfterARunIsLeftToThePlainPass) {
  TQ4Params q;
  q.Step[0] = q.Step[1] = q.Step[2] = 200;
  q.VMax[0] = q.VMax[1] = q.VMax[2] = 50000;
  q.Percent = 1;
  for (const int run : {0, 1, 40}) {
    std::vector<TVecCmd> cmds = Repeat({TpFeed(10)}, TpMove(2, 3, 0, 0), run);
    cmds = Repeat(cmds, TpMove(30000, 30000, 30000, 0), 1);
    std::vector<double> lengths(cmds.size());
    // The second time the run is a stretch kept the first.
    for (const int pass : {0, 1}) {
      TQ4Block b;
      b.Cmds = cmds.data();
      b.Count = static_cast<int>(cmds.size());
      b.Lengths = lengths.data();
      TimeQ4Block(q, b);
      EXPECT_TRUE(b.TooLong) << run << " " << pass;
      TQ4Join join;
      join.Add(q, b);
      EXPECT_FALSE(join.IsExact()) << run << " " << pass;
    }
  }
}

}  // namespace
