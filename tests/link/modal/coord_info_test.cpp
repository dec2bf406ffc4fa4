/*
 * Runs the coordinate requests of DoMCoordInfo against the simulated controller. A test sets the
 * machine's position and zero point, issues one request, and then looks at the shared record
 * gWorkThread.CoordInfo, at the command's end coordinates or at the zero point the simulator
 * holds. The request with code 4 is special: it works on values the caller put in the record
 * beforehand, so it is accepted only while an unfinished 4 stands there.
 */
#include "link/modal/coord_info.h"

#include <gtest/gtest.h>

#include "link/work_run_fixture.h"
#include "link/modal/modal_mcmd.h"

namespace {

using CoordInfoTest = TWorkRunFixture<4>;

void SetMachine(TSimWorkController& sim, int32_t x, int32_t y, int32_t z,
                const std::array<int32_t, 3>& wpz) {
  sim.With([&](TSimModel& m) {
    m.State.X = x;
    m.State.Y = y;
    m.State.Z = z;
    m.State.Flags = 0x1000;
    m.Wpz = wpz;
  });
}

TEST_F(CoordInfoTest, ReadingThePositionFillsItAndTheZeroPointTheControllerHolds) {
  SetMachine(Sim, 1200, -3400, -560, {10, 20, -30});
  // Stale values, so that a read that leaves the record untouched is noticed.
  gWorkThread.CoordInfo.xyz_pos = {7, 7, 7};
  EXPECT_EQ(DoMCoordInfo(MINF_RDPOS, MODAL_SHOW_ERROR, -1, 0), 1);
  const TMCoordInfo& c = gWorkThread.CoordInfo;
  EXPECT_EQ(c.Cmd, MINF_RDPOS);
  EXPECT_TRUE(c.IsMInf_Ready);
  EXPECT_EQ(c.xyz_pos, (std::array<int32_t, 3>{1200, -3400, -560}));
  const TMxState& end = gWorkThread.Results.MCmdEndCoords.State;
  EXPECT_EQ(end.X, 1200);
  EXPECT_EQ(end.Y, -3400);
  EXPECT_EQ(end.Z, -560);
  EXPECT_EQ(end.Flags & 0x1000, 0x1000u);
  EXPECT_EQ(gWorkThread.Results.MCmdEndCoords.MCmd, MCMD_INFO);
}

TEST_F(CoordInfoTest, SettingTheZeroPointMakesThePositionTheZeroPoint) {
  SetMachine(Sim, 1200, -3400, -560, {10, 20, -30});
  EXPECT_EQ(DoMCoordInfo(MINF_SETWPZ, MODAL_SHOW_ERROR, -1, 0), 1);
  const TMCoordInfo& c = gWorkThread.CoordInfo;
  EXPECT_EQ(c.Cmd, MINF_SETWPZ);
  // The position has replaced the old zero point {10, 20, -30}, and the position itself is still
  // reported in the same coordinates, not as zeros.
  EXPECT_EQ(c.xyz_wpz, (std::array<int32_t, 3>{1200, -3400, -560}));
  EXPECT_EQ(c.xyz_pos, (std::array<int32_t, 3>{1200, -3400, -560}));
}

TEST_F(CoordInfoTest, WritingTheZeroPointSendsTheTaskRecordsPoint) {
  SetMachine(Sim, 1200, -3400, -560, {10, 20, -30});
  gWorkThread.Task.WZero = {400, 500, -60};
  EXPECT_EQ(DoMCoordInfo(MINF_WRWPZ, MODAL_SHOW_ERROR, -1, 0), 1);
  EXPECT_EQ(gWorkThread.CoordInfo.Cmd, MINF_WRWPZ);
  EXPECT_EQ(Sim.Snapshot().Wpz, (std::array<int32_t, 3>{400, 500, -60}));
}

TEST_F(CoordInfoTest, RequestsOutsideTheTableAndAFreshFourAreRefusedWithoutACommand) {
  const struct {
    const char* Name;
    int32_t Request;
    TMCoordInfo Before;
  } cases[] = {
      {"below 0", -1, {}},
      {"above 4", 5, {}},
      {"4 after another request", MINF_WRWPZPOS, {MINF_RDPOS, 0, 0, {}, {}}},
      {"4 after a finished 4", MINF_WRWPZPOS, {MINF_WRWPZPOS, 1, 0, {}, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Cleared for each case, so a nonzero value afterwards could only come from a refused request
    // that still set up a command.
    gWorkThread.Command.MCmd = 0;
    gWorkThread.CoordInfo = c.Before;
    EXPECT_EQ(DoMCoordInfo(c.Request, 0, -1, 0), 0);
    EXPECT_EQ(gWorkThread.CoordInfo, c.Before);
    EXPECT_EQ(gWorkThread.Command.MCmd, 0);
  }
}

TEST_F(CoordInfoTest, AFourAfterAnUnfinishedFourKeepsWhatTheCallerFilledIn) {
  SetMachine(Sim, 1200, -3400, -560, {10, 20, -30});
  TMCoordInfo& c = gWorkThread.CoordInfo;
  // Cmd is already 4 and the ready mark is 0, which is what lets the request through. The first
  // triple is the zero point to be written; a record cleared on entry would send zeros instead.
  c = {MINF_WRWPZPOS, 0, 1, {400, 500, -60}, {1000, 2000, -100}};
  EXPECT_EQ(DoMCoordInfo(MINF_WRWPZPOS, MODAL_SHOW_ERROR, -1, 0), 1);
  EXPECT_EQ(Sim.Snapshot().Wpz, (std::array<int32_t, 3>{400, 500, -60}));
}

}  // namespace
