#include <gtest/gtest.h>

#include <mutex>

#include "document/seams/null/window/null_mill_view_services.h"
#include "document/seams/null/core/null_toolpath_services.h"
#include "link/wire/mx_codes.h"
#include "link/work_loop/work_state_steps.h"
#include "support/installed_seam.h"
#include "trace/trace_kinds.h"
#include "work/info/info_bar_ids.h"
#include "work/info/info_bar_outputs.h"
#include "work/info/info_bar_test_env.h"

namespace {

using FeedDisplay = TInfoBarTest;

TEST_F(FeedDisplay, MillingShowsMmPerMinuteWithDecimalsByItsSize) {
  XOptions.Mode = MD_MILL;
  const std::pair<double, const char*> cases[] = {
      {1.5, "90.0"},   // 90 mm/min: one decimal
      {2.0, "120"},    // 120 mm/min: none
      {0.1, "6.00"},   // 6 mm/min: two
      {800, "30000"},  // limited to 500 mm/s
      {500, "30000"}, {10.0 / 60, "10.0"}, {100.0 / 60, "100"}, {0, "0.00"},
  };
  for (const auto& [feed, text] : cases) {
    ShowFeed(feed);
    EXPECT_EQ(Text(IDC_INFO_FEED), text) << feed;
  }
}

TEST_F(FeedDisplay, OtherModesShowMmPerSecond) {
  for (int mode : {MD_ENGRAVE, MD_SURF}) {
    XOptions.Mode = mode;
    ShowFeed(1.5);
    EXPECT_EQ(Text(IDC_INFO_FEED), "1.50") << mode;
    ShowFeed(800);
    EXPECT_EQ(Text(IDC_INFO_FEED), "500.00") << mode;
  }
}

TEST_F(FeedDisplay, TheSameFeedIsNotWrittenAgain) {
  XOptions.Mode = MD_MILL;
  ShowFeed(2.0);
  ShowFeed(2.0);
  ShowFeed(2.0000001);  // the same text
  EXPECT_EQ(Bar.Writes, 1);
  Bar.HasBar = false;
  ShowFeed(3.0);
  EXPECT_EQ(Bar.Writes, 1);
}

// A toolpath of five lines; line 3 begins at command 7, a feed command, where 20 mm/s
// (1200 mm/min) is in force; its first move, command 8, goes 300 steps of X and 400 of Y
// (steps of 160 units: 3 mm and 4 mm). Line 4 has no command.
class TFeedToolpath final : public TNullToolpathServices {
 public:
  int GetToolpathLineCount() override { return 5; }
  int GetToolpathLineFirstCmd(int line) override { return line == 3 ? 7 : -1; }
  int GetToolpathFeedAt(int index) override { return index == 7 ? 20000 : 10000; }
  int GetToolpathStepLen(int) override { return 160; }
  bool GetToolpathCmd(int index, TToolpathCmd& cmd) override {
    cmd = TToolpathCmd{};
    if (index == 7) cmd.Dz = 0x7fff;
    if (index == 8) {
      cmd.Dx = 300;
      cmd.Dy = -400;
    }
    return index == 7 || index == 8;
  }
};
class TListingAt final : public TNullMillViewServices {
 public:
  void GetListingPos(int& top, int& cursor) override {
    top = 1;
    cursor = Line - 1;
  }
  int Line = 3;
};

TEST_F(FeedDisplay, IdleTheFeedOfTheCurrentLineIsShown) {
  XOptions.Mode = MD_MILL;
  XOptions.MillVMax_X = XOptions.MillVMax_Y = XOptions.MillVMax_Z = 100000;
  Bar.Texts[IDC_INFO_FEED] = "777";
  ShowLineFeed();
  EXPECT_EQ(Text(IDC_INFO_FEED), "0.00") << "no toolpath";

  TFeedToolpath path;
  TListingAt listing;
  TInstalledSeam<IToolpathServices> pathSeam(gToolpathServices, &path);
  TInstalledSeam<IMillViewServices> listingSeam(gMillViewServices, &listing);
  ShowLineFeed();
  EXPECT_EQ(Text(IDC_INFO_FEED), "1200");
  EXPECT_EQ(gWorkThread.Loop.MThPcMask.load(), 0);
  listing.Line = 4;
  ShowLineFeed();
  EXPECT_EQ(Text(IDC_INFO_FEED), "0.00") << "a line without commands";
}

// The share of an axis above its highest milling speed slows the feed: 20 mm/s along (3, -4)
// puts 12 mm/s on X and 16 mm/s on Y.
TEST_F(FeedDisplay, IdleTheFeedIsLimitedByTheAxesOfTheFirstMove) {
  XOptions.Mode = MD_MILL;
  TFeedToolpath path;
  TListingAt listing;
  TInstalledSeam<IToolpathServices> pathSeam(gToolpathServices, &path);
  TInstalledSeam<IMillViewServices> listingSeam(gMillViewServices, &listing);
  struct Case {
    int vx, vy, vz;
    const char* shown;
  };
  const Case cases[] = {{12000, 16000, 1, "1200"},  // exactly at both limits
                        {6000, 100000, 1, "600"},   // X halves it
                        {100000, 8000, 1, "600"},   // Y halves it
                        {6000, 4000, 1, "300"}};    // X halves it, then Y again
  for (const Case& c : cases) {
    XOptions.MillVMax_X = c.vx;
    XOptions.MillVMax_Y = c.vy;
    XOptions.MillVMax_Z = c.vz;
    ShowLineFeed();
    EXPECT_EQ(Text(IDC_INFO_FEED), c.shown) << c.vx << " " << c.vy;
  }
}

TEST_F(FeedDisplay, BusyTheNewOverrideGoesToTheController) {
  XOptions.Mode = MD_MILL;
  struct TCase {
    bool running, pending, resumeDialog, stateSave, fromPc;
    bool sent;
  };
  const TCase cases[] = {
      {true, false, false, true, true, true},
      {false, true, false, true, true, true},
      {false, false, true, true, true, true},
      {true, false, false, false, true, false},  // a job that keeps no work state
      {true, false, false, true, false, false},  // the controller changed it itself
  };
  for (const TCase& c : cases) {
    gWorkThread.Flags.WorkRunning = c.running;
    gWorkThread.Flags.StartPending = c.pending;
    Main.ResumeDialogOpen = c.resumeDialog;
    // A vector job that traces no contour keeps its work state.
    gWorkThread.Command.MCmd = c.stateSave ? MCMD_VECTOR : MCMD_ENGRAVE;
    gWorkThread.Command.TaskTraceId = c.stateSave ? TR_VEC : TR_BMP;
    gWorkExec.IsFeedOvrFromMx = c.fromPc;
    gWorkThread.Loop.MThPcMask = static_cast<int>(MTH_TONES0);
    Bar.Texts[IDC_INFO_FEED] = "777";
    ShowLineFeed();
    const int expected = static_cast<int>(MTH_TONES0 | (c.sent ? MTH_SPEED : 0u));
    EXPECT_EQ(gWorkThread.Loop.MThPcMask.load(), expected)
        << c.running << c.pending << c.resumeDialog << c.stateSave << c.fromPc;
    EXPECT_EQ(Text(IDC_INFO_FEED), "777") << "nothing is shown while busy";
  }
}

}  // namespace
