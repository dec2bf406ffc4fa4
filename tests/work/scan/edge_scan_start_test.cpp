// The command "Scan workpiece contour" before the machine is asked anything: the board that
// cannot scan, the mode ended by the command, and a dialog cancelled.

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "link/worker/work_thread.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "trace/escan/escan_record.h"
#include "work/icont/fake_icont_frame.h"
#include "work/scan/edge_scan.h"

namespace {

// Runs StartEdgeScan through the ways it ends before a scan begins, and checks its result, the
// messages and dialogs it put up, and gEScan afterwards. gEScan is the state that decides what the
// command means: null asks for a new scan, while a record there makes the same call an offer to
// end the mode. Answers are queued before each call that needs them. The destructor clears gEScan
// because some tests aim it at a local record that dies with the test body.
class EdgeScanStartTest : public ::testing::Test {
 protected:
  ~EdgeScanStartTest() override { gEScan = nullptr; }
  TOptionsGuard Options;
  TScriptedUi Ui;
  TFakeIContFrame Frame;
};

TEST_F(EdgeScanStartTest, AKTypeBoardCannotScan) {
  XOptions.BoardIC = 0;
  Ui.Answer(IDOK);
  EXPECT_EQ(StartEdgeScan(), 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Mode is not supported for K type control board");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Warning");
}

TEST_F(EdgeScanStartTest, GivenAgainWithFewRecordsTheCommandEndsTheMode) {
  XOptions.BoardIC = 1;
  TEScan scan;
  // Two records are few enough to end the mode with no question; the five in the last test lead to
  // the cleaning and a dialog.
  scan.NArCirc = 2;
  gEScan = &scan;
  gWorkThread.Task.EScan = TEScanParams{};
  EXPECT_EQ(StartEdgeScan(), 1);
  EXPECT_EQ(gEScan, nullptr);
  EXPECT_FALSE(gWorkThread.Task.EScan.has_value());
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(EdgeScanStartTest, ACancelledDialogMakesNoRecord) {
  XOptions.BoardIC = 1;
  XOptions.Mode = MD_ENGRAVE;
  XOptions.IsLaserScan = 1;
  XOptions.IsShowWarnLaserSensorVert = 0;
  EXPECT_EQ(StartEdgeScan(), 0);
  EXPECT_EQ(gEScan, nullptr);
}

TEST_F(EdgeScanStartTest, WithTheLaserSensorOffTheScanOffersTheOptionsAndEnds) {
  XOptions.BoardIC = 1;
  XOptions.Mode = MD_ENGRAVE;
  XOptions.IsLaserScan = 0;
  Ui.Answer(IDNO);
  EXPECT_EQ(StartEdgeScan(), 0);
  ASSERT_EQ(Ui.ChangeOptionsWarnings().size(), 1u);
  EXPECT_TRUE(Ui.ChangeOptionsWarnings()[0].ExitButton);
  EXPECT_EQ(gEScan, nullptr);
  // Declining the offer must leave the option as it was.
  EXPECT_EQ(XOptions.IsLaserScan, 0);
}

}  // namespace

namespace {

TEST_F(EdgeScanStartTest, GivenAgainTheCommandOffersTheContourYesDisabledWithoutOne) {
  XOptions.BoardIC = 1;
  TEScan scan;
  InitEScan(scan, 1600, 1600, XOptions);
  // Five records on one point: the cleaning fails and there is nothing to save.
  scan.NArCirc = scan.NPoints = 5;
  scan.Rect = {-10, -10, 10, 10};
  gEScan = &scan;
  Ui.Answer(IDOK);
  // One answer for each of the two calls below: the first cancels, the second ends the mode
  // without saving.
  Frame.Answers = {IDCANCEL, IDNO};
  EXPECT_EQ(StartEdgeScan(), 0);
  EXPECT_EQ(gEScan, &scan) << "Cancel keeps the mode";
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Error occured when find contour (code 2)");
  Ui.Answer(IDOK);
  EXPECT_EQ(StartEdgeScan(), 1);
  EXPECT_EQ(gEScan, nullptr);
  EXPECT_EQ(Ui.Shown().size(), 2u) << "the cleaning is tried again";
  EXPECT_EQ(Frame.Dialogs, (std::vector<std::pair<bool, bool>>{{true, true}, {true, true}}));
}

}  // namespace
