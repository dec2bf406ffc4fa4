#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "toolpath/commands/gen_state.h"
#include "toolpath/commands/tp_gen_fixture.h"
#include "toolpath/model/cmd_list.h"

namespace arc_repeat_test {

struct TRepeatCase {
  const char* Name;
  int32_t Step[3];
};

// A thread keeps the figures of the turns it has made; a repeated turn takes them. The same
// arcs made each on a thread of its own, which keeps nothing yet, must give the same records
// and leave the same state.
class TpGenArcRepeat : public TpGenFixture, public ::testing::WithParamInterface<TRepeatCase> {
 protected:
  // The lines of the program, each a step of its own.
  std::vector<std::function<void()>> Lines() {
    std::vector<std::function<void()>> lines;
    // Quarter turns both ways at centres either side of zero, off the grid and at inch places.
    const int32_t starts[][2] = {{0, 0},         {-5003, 7001},  {123457, -98765}, {-1999999, 1999},
                                 {76200, 17780}, {76201, 17781}, {-4013, -2007},   {0, -4000}};
    for (const auto& s : starts) {
      const int32_t x = s[0], y = s[1];
      lines.push_back([this, x, y] { Move(1, x, y, -300); });
      lines.push_back([this, x, y] { Arc(2, x + 2000, y + 2000, -300, 2000, 0); });
      lines.push_back([this, x, y] { Arc(3, x + 4000, y, -300, 0, -2000); });
      lines.push_back([this, x, y] { Arc(2, x + 2000, y - 2000, -300, 0, -2000); });
      lines.push_back([this, x, y] { Arc(3, x, y, -300, -2000, 0); });
      // Full circles each way and another radius.
      lines.push_back([this, x, y] { Arc(2, x, y, -300, 2500, 0); });
      lines.push_back([this, x, y] { Arc(3, x, y, -300, 0, -700); });
      lines.push_back([this, x, y] { Arc(3, x + 14, y, -300, 7, 0); });
      // Inch: a turn of 0.1 inch radius between points of whole thousandths.
      lines.push_back([this, x, y] { Arc(2, x + 2554, y + 2540, -300, 14, 2540); });
    }
    // Incremental: each arc starts where the last ended, so the same turn comes at a new place.
    for (int i = 0; i < 12; ++i) {
      lines.push_back([this, i] {
        const int32_t x = State.Pos[0], y = State.Pos[1];
        if (i % 2 == 0) {
          Arc(2, x + 1270, y + 1270, -300, 1270, 0);
        } else {
          Arc(3, x + 1270, y + 1270, -300, 0, 1270);
        }
      });
    }
    return lines;
  }

  // Runs the program with its records on a worker's list, each line on a thread of its own or
  // all on this one; answers the records.
  std::vector<TVecCmd> Run(bool threadEach) {
    ClearGeneration();
    TToolpath& t = gToolpath;
    for (int i = 0; i < 3; ++i) t.Step[i] = GetParam().Step[i];
    State.Pos[0] = State.Pos[1] = State.Pos[2] = 0;
    Line = 0;
    TCmdList list;
    t.CmdSink = &list;
    for (const auto& line : Lines()) {
      if (threadEach) {
        std::thread(line).join();
      } else {
        line();
      }
    }
    t.CmdSink = nullptr;
    return std::vector<TVecCmd>(&list[0], &list[0] + list.size());
  }
};

TEST_P(TpGenArcRepeat, KeptTurnsGiveTheRecordsOfTurnsWorkedOutAnew) {
  const std::vector<TVecCmd> fresh = Run(true);
  const TGenState freshEnd = gToolpath.SaveGenState(State.R);
  int32_t freshBounds[6];
  for (int i = 0; i < 3; ++i) {
    freshBounds[i] = gToolpath.Min[i];
    freshBounds[3 + i] = gToolpath.Max[i];
  }
  // Twice on this thread: the second time every turn is kept from the first.
  for (int pass = 0; pass < 2; ++pass) {
    const std::vector<TVecCmd> kept = Run(false);
    ASSERT_GT(fresh.size(), 200u);
    ASSERT_EQ(kept.size(), fresh.size()) << "pass " << pass;
    for (size_t i = 0; i < fresh.size(); ++i) {
      ASSERT_EQ(std::memcmp(&kept[i], &fresh[i], sizeof(TVecCmd)), 0)
          << "command " << i << " pass " << pass;
    }
    EXPECT_TRUE(gToolpath.SaveGenState(State.R) == freshEnd);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(gToolpath.Min[i], freshBounds[i]) << "slot " << i;
      EXPECT_EQ(gToolpath.Max[i], freshBounds[3 + i]) << "slot " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, TpGenArcRepeat,
                         ::testing::Values(TRepeatCase{"Default", {200, 100, 100}},
                                           TRepeatCase{"Odd", {37, 91, 13}},
                                           TRepeatCase{"StepsApart", {25, 16000, 100}},
                                           TRepeatCase{"Fine", {1, 1, 100}}),
                         [](const ::testing::TestParamInfo<TRepeatCase>& info) {
                           return info.param.Name;
                         });

}  // namespace arc_repeat_test
