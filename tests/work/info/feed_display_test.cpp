#include <gtest/gtest.h>

#include <mutex>

#include "document/seams/null_mill_view_services.h"
#include "document/seams/null_toolpath_services.h"
#include "link/protocol/mx_codes.h"
#include "link/protocol/work_state_steps.h"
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

// A toolpath of five lines whose line 3 runs at 1200 mm/min, the listing's cursor on line 3.
class TFeedToolpath final : public TNullToolpathServices {
 public:
  int GetToolpathLineCount() override { return 5; }
  int GetToolpathFeedAt(int line) override { return line == 3 ? 1200 : 600; }
};
class TListingAtLine3 final : public TNullMillViewServices {
 public:
  void GetListingPos(int& top, int& cursor) override {
    top = 1;
    cursor = 3;
  }
};

TEST_F(FeedDisplay, IdleTheFeedOfTheCurrentLineIsShown) {
  XOptions.Mode = MD_MILL;
  Bar.Texts[IDC_INFO_FEED] = "777";
  ShowLineFeed();
  EXPECT_EQ(Text(IDC_INFO_FEED), "0.00") << "no toolpath";

  TFeedToolpath path;
  TListingAtLine3 listing;
  TInstalledSeam<IToolpathServices> pathSeam(gToolpathServices, &path);
  TInstalledSeam<IMillViewServices> listingSeam(gMillViewServices, &listing);
  ShowLineFeed();
  EXPECT_EQ(Text(IDC_INFO_FEED), "1200");
  EXPECT_EQ(gWorkThread.Loop.MThPcMask.load(), 0);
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
