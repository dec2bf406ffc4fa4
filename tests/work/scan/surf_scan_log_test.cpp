// The command log of a relief scan names the scan's two cells as the relief's work state keeps
// them: the cell the scan goes to next and the cell last handed to the controller.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "common/files/le_bytes.h"
#include "common/options/options_record.h"
#include "link/exchange/mx_cmd_log.h"
#include "link/wire/mx_codes.h"
#include "link/work_state/work_state.h"
#include "link/worker/work_thread.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "surface/relief/relief.h"
#include "surface/relief_plan/scan_planner.h"
#include "surface/relief_scan/relief_scan_services.h"
#include "work/scan/escan_log_queries.h"
#include "work/wstate/relief_work_state.h"

namespace {

class SurfScanLog : public ::testing::Test {
 protected:
  void SetUp() override {
    SetScanLogQueries(&Queries);
    gRelief.Reset();
    W.Reset();
    W.WorkStatus.HubState = HS_WAIT;
    W.Command.MCmd = MCMD_SURF;
    W.Loop.CmdLog.WFrameReq = 2;
    W.Loop.CmdLog.WFrame = 1;
    W.Loop.CmdLog.Act = ACT_STOP;
  }
  void TearDown() override {
    SetScanLogQueries(Installed);
    gRelief.CloseFile();
    gRelief.Reset();
    gReliefPlanner.Forget();
  }
  // The log line of the scan's data request with the two cells it names.
  static std::string Line(int32_t c0, int32_t r0, int32_t c, int32_t r) {
    return "CMD_PC_GET (0x81), HS_WAIT (0x03), WFrames=2/1, ACT_STOP (0x03), (xc0,yc0)=(" +
           std::to_string(c0) + "," + std::to_string(r0) + "), (xc,yc)=(" + std::to_string(c) +
           "," + std::to_string(r) + ")\n";
  }

  IScanLogQueries* Installed = &ScanLogQueries();
  TEScanLogQueries Queries;
  TOptionsGuard Options;
  TTempHome Home;
  TWorkThread W;
};

TEST_F(SurfScanLog, TheLogNamesTheCellsWhereTheReliefWorkStateKeepsThem) {
  gRelief.CurCol = 7;
  gRelief.CurRow = 9;
  gRelief.PrevCol = 3;
  gRelief.PrevRow = 8;
  TWorkState ws;
  ws.Mode = MD_SURF;
  ws.OrigImgPath = Home.File("lion.kwx");
  ws.Relief = TakeReliefScanState(gRelief);
  TWorkStateBytes bytes{};
  ASSERT_TRUE(EncodeWorkState(ws, bytes));
  // The record keeps xc0, yc0, xc, yc from byte 1216.
  const auto at = [&bytes](size_t offset) { return GetLe32(bytes.data() + offset); };
  EXPECT_EQ(FormatMxCmdState(W, CMD_PC_GET), Line(at(1216), at(1220), at(1224), at(1228)));
  EXPECT_EQ(FormatMxCmdState(W, CMD_PC_GET), Line(7, 9, 3, 8));
}

// A relief of 10 x 5 cells with three still to measure: the first request scans row 0 up to
// cell 7 and moves on to cell 2 of row 1, where the log then finds the scan.
TEST_F(SurfScanLog, TheLogFollowsTheScanFromCellToCell) {
  XOptions.ScanOpt.SurfIsEllipse = 0;
  XOptions.ScanOpt.SurfStepS0 = XOptions.ScanOpt.SurfStepS;
  gRelief.Columns = 10;
  gRelief.Rows = 5;
  ASSERT_EQ(gRelief.OpenFile(Home.File("scan.kws"), true), 1);
  for (int64_t k = 0; k < gRelief.CellCount(); ++k) gRelief.Heights[k] = -100;
  for (const auto& [c, r] : {std::pair{3, 0}, {7, 0}, {2, 1}}) gRelief.Height(c, r) = 0;
  gRelief.UpdateStats();
  gReliefPlanner.Forget();
  gReliefPlanner.PrepareScanPlan();
  TReliefScanServices scan;
  uint8_t act = 0;
  TActData data;
  scan.ProcessActScan(act, data);
  ASSERT_EQ(act, ACT_SCAN);
  EXPECT_EQ(FormatMxCmdState(W, CMD_PC_GET), Line(2, 1, 2, 1));
  // Without a scan command the cells are not asked.
  W.Command.MCmd = MCMD_MOVEPOS;
  EXPECT_EQ(FormatMxCmdState(W, CMD_PC_GET),
            "CMD_PC_GET (0x81), HS_WAIT (0x03), WFrames=2/1, ACT_STOP (0x03)\n");
}

}  // namespace
