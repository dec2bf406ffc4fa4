#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "toolpath/time/q4_block.h"
#include "toolpath/time/q4_move_memo.h"
#include "vec_time_fixture.h"

namespace {

struct TTimed {
  int64_t TimeMs = 0;
  std::vector<double> Lengths;
};

TTimed TimeBlock(const TQ4Params& q, const std::vector<TVecCmd>& cmds) {
  TTimed t;
  t.Lengths.assign(cmds.size(), 0);
  TQ4Block b;
  b.Cmds = cmds.data();
  b.Count = static_cast<int>(cmds.size());
  b.Lengths = t.Lengths.data();
  TimeQ4Block(q, b);
  EXPECT_FALSE(b.TooLong);
  t.TimeMs = b.TimeMs;
  t.Lengths.resize(static_cast<size_t>(b.NLengths));
  return t;
}

// The block timed with nothing kept from before, on a thread of its own.
TTimed TimeFresh(const TQ4Params& q, const std::vector<TVecCmd>& cmds) {
  TTimed t;
  std::thread([&] { t = TimeBlock(q, cmds); }).join();
  return t;
}

void ExpectSame(const TTimed& got, const TTimed& want) {
  EXPECT_EQ(got.TimeMs, want.TimeMs);
  ASSERT_EQ(got.Lengths.size(), want.Lengths.size());
  for (size_t i = 0; i < want.Lengths.size(); ++i) {
    ASSERT_EQ(std::memcmp(&got.Lengths[i], &want.Lengths[i], sizeof(double)), 0) << "move " << i;
  }
}

TQ4Params MillParams() {
  TQ4Params q;
  q.NAxes = 3;
  q.ZCorr = true;
  q.Step[0] = 200;
  q.Step[1] = q.Step[2] = 100;
  q.VMax[0] = q.VMax[1] = 50000;
  q.VMax[2] = 7000;
  return q;
}

// A block whose moves repeat, with the same deltas at other feeds, with other Z corrections,
// in other slots and beyond what one kept figure per move tells apart: every move takes the
// figures it takes timed alone, after its feed.
TEST(Q4MoveMemo, RepeatedMovesTakeTheFiguresOfTheirOwn) {
  const TQ4Params q = MillParams();
  struct TMove {
    int dx, dy, dz, zCorr;
  };
  std::vector<TMove> moves = {{3, 4, 0, 0}, {3, 4, 0, 5},  {4, 3, 0, 0},     {0, 0, 3, 0},
                              {0, 0, 3, 1}, {0, 0, 4, -1}, {3, 4, -2, 2},    {-3, 4, 0, 0},
                              {1, 0, 0, 0}, {0, 1, 0, 0},  {32766, 0, 0, 0}, {0, -32766, 9, 0}};
  // Many more kinds of move than are kept, so that they take each other's places.
  for (int i = 1; i < 3000; i += 7) moves.push_back({i % 97, i % 89 - 40, i % 5, 0});
  const int feeds[] = {600, 2000, 655350};
  std::vector<TVecCmd> all;
  TTimed alone;
  for (int pass = 0; pass < 3; ++pass) {
    for (const int feed : feeds) {
      all.push_back(TpFeed(feed));
      for (const TMove& m : moves) {
        TVecCmd c = TpMove(m.dx, m.dy, m.dz, 0);
        c.ZCorr = static_cast<int16_t>(m.zCorr);
        all.push_back(c);
        const TTimed one = TimeFresh(q, {TpFeed(feed), c});
        ASSERT_EQ(one.Lengths.size(), 1u);
        alone.TimeMs += one.TimeMs;
        alone.Lengths.push_back(one.Lengths[0]);
      }
    }
  }
  // Moves the memo keeps in one place, found by asking it: the same deltas at two feeds, and
  // the same deltas with two Z corrections, one after the other.
  const auto probe = std::make_unique<TQ4MoveMemo>();
  auto deltas = [](int dx, int zCorr) {
    TVecCmd c = TpMove(dx, 2, 1, 0);
    c.ZCorr = static_cast<int16_t>(zCorr);
    return TQ4MoveMemo::DeltasOf(c);
  };
  int sameFeed = 0, otherFeed = 0, sameZ = 0, otherZ = 0;
  for (int dx = 1; dx < 200 && otherFeed == 0; ++dx) {
    for (int f = 610; f < 60000 && otherFeed == 0; f += 10) {
      if (&probe->At(deltas(dx, 0), 600) == &probe->At(deltas(dx, 0), f)) {
        sameFeed = dx;
        otherFeed = f;
      }
    }
  }
  for (int dx = 1; dx < 200 && otherZ == 0; ++dx) {
    for (int z = 1; z < 32767 && otherZ == 0; ++z) {
      if (&probe->At(deltas(dx, 0), 600) == &probe->At(deltas(dx, z), 600)) {
        sameZ = dx;
        otherZ = z;
      }
    }
  }
  ASSERT_NE(otherFeed, 0);
  ASSERT_NE(otherZ, 0);
  const struct {
    int feed, dx, zCorr;
  } kept[] = {{600, sameFeed, 0}, {otherFeed, sameFeed, 0}, {600, sameFeed, 0},
              {600, sameZ, 0},    {600, sameZ, otherZ},     {600, sameZ, 0}};
  for (const auto& k : kept) {
    TVecCmd c = TpMove(k.dx, 2, 1, 0);
    c.ZCorr = static_cast<int16_t>(k.zCorr);
    all.push_back(TpFeed(k.feed));
    all.push_back(c);
    const TTimed one = TimeFresh(q, {TpFeed(k.feed), c});
    ASSERT_EQ(one.Lengths.size(), 1u);
    alone.TimeMs += one.TimeMs;
    alone.Lengths.push_back(one.Lengths[0]);
  }
  ExpectSame(TimeBlock(q, all), alone);
}

// The moves of one block timed again under other settings take the figures of those
// settings, not the ones kept from the block before.
TEST(Q4MoveMemo, OtherSettingsTimeTheMovesAnew) {
  std::vector<TVecCmd> cmds = {TpFeed(2000)};
  for (int i = 1; i < 200; ++i) {
    TVecCmd c = TpMove(i % 13 - 6, i % 7, i % 3, 0);
    c.ZCorr = static_cast<int16_t>(i % 2);
    cmds.push_back(c);
  }
  const TQ4Params base = MillParams();
  std::vector<TQ4Params> others(6, base);
  others[0].Step[1] = 160;
  others[1].VMax[0] = 900;
  others[2].Percent = 40;
  others[3].ZCorr = false;
  others[4].NAxes = 2;
  others[5].DelayMs = 30;
  for (const TQ4Params& q : others) {
    const TTimed want = TimeFresh(q, cmds);
    TimeBlock(base, cmds);
    ExpectSame(TimeBlock(q, cmds), want);
  }
}

}  // namespace
