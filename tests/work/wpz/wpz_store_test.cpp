/*
 * Checks the way of the zero point and the previous one between the state file and memory. LoadWpz
 * reads both, snaps them to the grid and resets what it cannot use; its result tells the caller to
 * write them back with StoreWpz, which snaps again and saves. ApplyNewWpz takes a new point in
 * memory and tells whether it is worth a write. The ini state is global, so it is reset around
 * every test and before a file is read again.
 */
#include "work/wpz/wpz_store.h"

#include <gtest/gtest.h>

#include <string>

#include "common/config/config_file_names.h"
#include "common/config/ini_state.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "link/worker/work_thread.h"
#include "support/fake_main_frame.h"
#include "support/file_contents.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"

namespace {

// A state file in a fresh home; with StepX 1600, StepY 800 and StepZ 400 (no dividers) a
// millimetre is 10, 20 and 40 steps, and the zero point's grid is 4 steps on every axis.
class WpzStoreTest : public ::testing::Test {
 protected:
  // The members are built before this runs, so the options are already saved by their guard and
  // the temporary home is in place when the file names are reset.
  void SetUp() override {
    gIniState.Reset();
    ResetCfgFileName();
    XOptions.StepX = 1600;
    XOptions.StepY = 800;
    XOptions.StepZ = 400;
    XOptions.HStep = 0;
    XOptions.IsAbsCoords = 0;
    XOptions.Mode = MD_ENGRAVE;
  }
  void TearDown() override {
    gIniState.Reset();
    ResetCfgFileName();
  }
  static void Load(const std::string& text) {
    // The first read settles the name of the state file in the fresh home. The text then replaces
    // that file, and the reset makes the second read take it from disk.
    ReadIniFile();
    WriteText(gIniState.FileName, text);
    gIniState.Reset();
    ReadIniFile();
  }
  static std::string FileText() { return ReadText(gIniState.FileName); }

  TOptionsGuard Options;
  TTempHome Home;
  TFakeMainFrame Frame;
  TScriptedUi Ui;
};

TEST_F(WpzStoreTest, TheLoadSnapsBothPointsAndKeepsGoodOnes) {
  Load("WZero = (5,-6,7)\r\nWZeroPrev = (-2,1,12)\r\n");
  TWpz zero, prev;
  // Snapping alone is no reset, so the result is false. A half goes away from zero: -6 becomes -8
  // and -2 becomes -4, while 5 goes to the nearer 4.
  EXPECT_FALSE(LoadWpz(zero, prev));
  EXPECT_EQ(zero, (TWpz{4, -8, 8}));
  EXPECT_EQ(prev, (TWpz{-4, 0, 12}));
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(WpzStoreTest, MalformedOrOutOfRangePointsLoadAsZeroAndAreWrittenBack) {
  const struct {
    const char* Name;
    const char* Text;
    int EndSw;
    TWpz Zero, Prev;
    size_t Messages;
  } cases[] = {
      {"two numbers", "WZero = (400,800)\r\nWZeroPrev = (4,8,12)\r\n", 1, {}, {4, 8, 12}, 0},
      {"truncated", "WZero = (400,8\r\nWZeroPrev = \r\n", 1, {}, {}, 0},
      {"zero beyond the range, end switches on", "WZero = (40004,0,0)\r\nWZeroPrev = (4,8,12)\r\n",
       1, {}, {4, 8, 12}, 1},
      {"zero beyond the range, end switches off", "WZero = (0,0,20040)\r\n", 0, {}, {}, 0},
      {"previous beyond the range", "WZero = (4,8,12)\r\nWZeroPrev = (0,-80004,0)\r\n", 1,
       {4, 8, 12}, {}, 0},
  };
  // The two points are judged apart: a bad one becomes zero and the other is kept. The values
  // beyond the range are multiples of 4, so snapping plays no part: 40004 steps in X are 4000.4
  // mm, 20040 in Z are 501 mm. The message needs a zero point out of range and the end switches
  // on; a bad previous point is reset silently.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    XOptions.IsEndSwOn = c.EndSw;
    Load(c.Text);
    // The messages pile up over the cases, so the difference is compared.
    const size_t before = Ui.Shown().size();
    if (c.Messages) Ui.Answer(IDOK);
    // Starting from ones shows that a reset point is really set to zero and not just left alone.
    TWpz zero{1, 1, 1}, prev{1, 1, 1};
    const bool reset = LoadWpz(zero, prev);
    EXPECT_EQ(zero, c.Zero);
    EXPECT_EQ(prev, c.Prev);
    EXPECT_EQ(Ui.Shown().size() - before, c.Messages);
    // The caller writes back what the load reset, wherever it was.
    ASSERT_TRUE(reset);
    StoreWpz(zero, prev, 0, 0);
    gIniState.Reset();
    ReadIniFile();
    TWpz again, againPrev;
    // False now: what was written back needs no further reset.
    EXPECT_FALSE(LoadWpz(again, againPrev));
    EXPECT_EQ(again, c.Zero);
    EXPECT_EQ(againPrev, c.Prev);
  }
}

TEST_F(WpzStoreTest, TheStoreSnapsAndWritesAtOnce) {
  ReadIniFile();
  TWpz zero{5, 6, -7}, prev{1, 2, 3};
  // The points are passed by reference and come back snapped, so memory and file agree: 5, 6, -7
  // become 4, 8, -8. The two tool heights are written as they are.
  StoreWpz(zero, prev, -40, 400);
  EXPECT_EQ(zero, (TWpz{4, 8, -8}));
  EXPECT_EQ(prev, (TWpz{0, 4, 4}));
  const std::string text = FileText();
  EXPECT_NE(text.find("WZero = (4,8,-8)\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("WZeroPrev = (0,4,4)\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("ZToolPosRef = (-40,400)\r\n"), std::string::npos) << text;
}

TEST_F(WpzStoreTest, TheLogNotesTheStoredPointInStepsAndMillimetres) {
  ReadIniFile();
  XOptions.IsLogFile = 1;
  ASSERT_TRUE(gWorkThread.OpenLogFile(Home.Path + "/wlog.kwv", false));
  TWpz zero{10, 20, -40}, prev;
  StoreWpz(zero, prev, -400, 40);
  const TLogBuf& b = gWorkThread.UiLog;
  // The text is copied up to Pos while the log is still open; the checks then no longer depend on
  // the buffer.
  const std::string log = b.Text ? std::string(b.Text.get(), static_cast<size_t>(b.Pos)) : "";
  gWorkThread.CloseLog();
  // The log shows the point after snapping: 10 steps become 12, which is 1.200 mm. Both tool
  // heights are converted with the Z step, so -400 steps are -10 mm.
  EXPECT_NE(log.find("WriteWPZToFile(): (12, 20, -40) steps, (1.200, 1.000, -1.0000) mm; "
                     "ZToolPosRef=-400 steps, (-10.0000) mm, ZToolPosWZeroZ=40 steps (1.0000 mm)\n"),
            std::string::npos)
      << log;
}

TEST_F(WpzStoreTest, ANewPointFollowsTheModesRules) {
  const struct {
    const char* Name;
    int Mode;
    TWpz Point;
    TWpz Zero, Prev;
    bool Write;
  } cases[] = {
      {"engraving, new height only", MD_ENGRAVE, {40, 80, -12}, {40, 80, -12}, {4, 4, 4}, false},
      {"engraving, same point", MD_ENGRAVE, {40, 80, -8}, {40, 80, -8}, {4, 4, 4}, false},
      {"engraving, new x", MD_ENGRAVE, {44, 80, -8}, {44, 80, -8}, {40, 80, -8}, true},
      {"milling, same point", MD_MILL, {40, 80, -8}, {40, 80, -8}, {4, 4, 4}, false},
      {"milling, new height", MD_MILL, {40, 80, -12}, {40, 80, -12}, {40, 80, -8}, true},
      {"relief scanning, same point", MD_SURF, {40, 80, -8}, {40, 80, -8}, {4, 4, 4}, false},
      {"relief scanning, new y", MD_SURF, {40, 84, -8}, {40, 84, -8}, {40, 80, -8}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The zero point takes the new value in every case. The old one moves to the previous point
    // only when the change counts, so that a repeated point does not wipe out what a restore would
    // bring back. In engraving a new height alone does not count; in milling it does.
    TWpz zero{40, 80, -8}, prev{4, 4, 4};
    EXPECT_EQ(ApplyNewWpz(zero, prev, c.Point, c.Mode), c.Write);
    EXPECT_EQ(zero, c.Zero);
    EXPECT_EQ(prev, c.Prev);
  }
}

}  // namespace
