// An edge scan on the real work thread against the simulated controller: the ten values and the
// scan dividers in the command block, the points the controller reports kept in the edge-scan
// record in order, the end the program asks for, and the controller's own break with its code.

#include <gtest/gtest.h>

#include <mutex>

#include "link/work_run_fixture.h"
#include "support/installed_seam.h"
#include "trace/escan/escan_params.h"
#include "trace/escan/escan_record.h"
#include "trace/escan/escan_services.h"

namespace {

class EScanRunTest : public TWorkRunFixture<8> {
 protected:
  void SetUp() override {
    TWorkRunFixture<8>::SetUp();
    InitEScan(Scan, XOptions.StepX, XOptions.StepY, XOptions);
    gEScan = &Scan;
    gWorkThread.Task.EScan = TEScanParams{Scan.ShiftX, Scan.ShiftY, PackEScanParams(XOptions)};
    Sim.StartMachine();
  }
  void TearDown() override {
    TWorkRunFixture<8>::TearDown();
    gEScan = nullptr;
  }
  // Points with running numbers 1.. in flags bits 12 and up, along X.
  void Script(int n, int breakAfter = -1, uint16_t code = 0) {
    Sim.WithWork([&](TSimWorkModel& w) {
      for (int i = 0; i < n; ++i) {
        TEScanPt p;
        p.flags = static_cast<int32_t>(static_cast<uint32_t>(i + 1) << 12);
        p.ptc = {100 * i, -50};
        p.rc = 256;
        p.ia_cont = 3;
        p.pt = {100 * i, 10 * i};
        w.EScan.Points.push_back(EncodeEScanPt(p));
      }
      w.EScan.BreakAfter = breakAfter;
      w.EScan.BreakCode = code;
      w.EScan.IdleFirst = 2;
    });
  }
  int Count() {
    std::lock_guard lock(gWorkThread.WorkLock);
    return Scan.NPoints;
  }
  TEScan Scan;
  TEdgeScanServices Services;
  TInstalledSeam<IEdgeScanServices> Installed{gEdgeScanServices, &Services};
};

TEST_F(EScanRunTest, PointsAreKeptUntilTheProgramAsksTheScanToEnd) {
  Script(5);
  StartLog();
  TRsErrDialogPlayer user(true);
  ASSERT_TRUE(StartWorkThread(MCMD_ICONT));
  ASSERT_TRUE(WaitFor([this] { return Count() == 5; }));
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.Results.IsEScanMxEnd = true;
  }
  WaitEnd();
  ASSERT_TRUE(Sim.WaitIdle());
  EXPECT_EQ(user.Shown(), 0) << "link error";
  EXPECT_EQ(gWorkThread.Results.MCmdExitCode, EXIT_DONE);
  ASSERT_EQ(Scan.NPoints, 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Scan.Points[static_cast<size_t>(i)].pt, (Txy{100 * i, 10 * i}));
  const TSimWorkModel work = Sim.WorkSnapshot();
  ASSERT_FALSE(work.EScan.ControlWords.empty());
  EXPECT_EQ(work.EScan.ControlWords.back(), 4u);
  for (size_t i = 0; i + 1 < work.EScan.ControlWords.size(); ++i)
    EXPECT_EQ(work.EScan.ControlWords[i], 0u) << i;
  ASSERT_EQ(work.Runs.size(), 1u);
  const TMCmdBlock block = DeserializeMCmdBlock(work.Runs[0].Block);
  EXPECT_EQ(block.MCmd, MCMD_ICONT);
  EXPECT_NE(block.Flags & MC_ESCAN, 0u);
  EXPECT_EQ(SimEScanValues(work.Runs[0].Block),
            (std::array<int16_t, 10>{100, 700, 700, 350, 1000, 1200, 1600, 2700, 50, 25}));
  EXPECT_NE(LogText().find("ic=3: ptc(x  200, y  -50), rc=  256"), std::string::npos);
  EXPECT_NE(LogText().find("IsEScanMxEnd = 1"), std::string::npos);
}

TEST_F(EScanRunTest, TheControllersBreakEndsTheScanWithItsCode) {
  Script(4, 3, 4);
  EXPECT_EQ(Run(MCMD_ICONT), EXIT_STOP);
  EXPECT_EQ(gWorkThread.Results.EspCode, 4);
  EXPECT_EQ(Scan.NPoints, 3);
  EXPECT_EQ(Scan.IsArCircOverflow, 0);
}

TEST_F(EScanRunTest, AFullRecordTakesNoMorePointsAndSaysSo) {
  Scan.NPoints = ESCAN_MAX_POINTS - 1;
  Script(3, 3, 4);
  Run(MCMD_ICONT);
  EXPECT_EQ(Scan.NPoints, ESCAN_MAX_POINTS);
  // The first point the controller sent fills the last place; the rest are refused.
  EXPECT_EQ(static_cast<uint32_t>(Scan.Points.back().flags) >> 12, 1u);
  EXPECT_EQ(Scan.IsArCircOverflow, 1);
}

}  // namespace
