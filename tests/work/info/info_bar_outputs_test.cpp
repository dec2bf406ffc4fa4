/*
 * Calls the information bar's output functions and compares the control texts and write counts
 * they leave in a fake bar. The fixture puts the options and the work state back, so a test may
 * change these globals. Texts persist between calls inside one test, and several tests rely on it:
 * a field left alone still shows what an earlier call wrote.
 */
#include "work/info/info_bar_outputs.h"

#include <gtest/gtest.h>

#include "work/info/info_bar_ids.h"
#include "work/info/info_bar_test_env.h"

namespace {

using InfoBarOutputs = TInfoBarTest;

// Given as a time, it leaves the field's text alone; 0 is a real time and is written.
constexpr int64_t kLeave = -1;
// 1 h 59 min 30 s.
constexpr int64_t k1h59m30s = 7'170'000;

// One value goes to all three times to show where they differ. 59'999 ms is 59 whole seconds: the
// remaining time drops them to 00 : 00, the total rounds up to 00 : 01. 3'600'999 ms is 3600 whole
// seconds, so the total stays 01 : 00. Hours run past 24 and past two digits.
TEST_F(InfoBarOutputs, TimesSplitIntoHoursMinutesAndSeconds) {
  struct TCase {
    int64_t ms;
    const char* elapsedHm;
    const char* elapsedS;
    const char* remaining;
    const char* total;
  };
  const TCase cases[] = {
      {0, "00 : 00 :", "00", "00 : 00", "00 : 00"},
      // The total counts the started minute: 1 h 59 min 30 s is 2 h; the others truncate.
      {k1h59m30s, "01 : 59 :", "30", "01 : 59", "02 : 00"},
      {59'999, "00 : 00 :", "59", "00 : 00", "00 : 01"},
      {60'000, "00 : 01 :", "00", "00 : 01", "00 : 01"},
      {3'600'999, "01 : 00 :", "00", "01 : 00", "01 : 00"},  // below one second: no carry
      {125 * 3'600'000LL + 61'000, "125 : 01 :", "01", "125 : 01", "125 : 02"},
  };
  for (const TCase& c : cases) {
    ShowWorkTime(c.ms, c.ms, c.ms);
    EXPECT_EQ(Text(IDC_INFO_ELAPSED_HM), c.elapsedHm) << c.ms;
    EXPECT_EQ(Text(IDC_INFO_ELAPSED_S), c.elapsedS) << c.ms;
    EXPECT_EQ(Text(IDC_INFO_REMAINING_HM), c.remaining) << c.ms;
    EXPECT_EQ(Text(IDC_INFO_TOTAL_HM), c.total) << c.ms;
  }
}

TEST_F(InfoBarOutputs, MinusOneLeavesItsFieldAsItWas) {
  ShowWorkTime(k1h59m30s, 600'000, 720'000);
  ShowWorkTime(kLeave, 120'000, kLeave);
  EXPECT_EQ(Text(IDC_INFO_ELAPSED_HM), "01 : 59 :");
  EXPECT_EQ(Text(IDC_INFO_ELAPSED_S), "30");
  EXPECT_EQ(Text(IDC_INFO_REMAINING_HM), "00 : 02");
  EXPECT_EQ(Text(IDC_INFO_TOTAL_HM), "00 : 12");
  ShowWorkTime(0, kLeave, 0);
  EXPECT_EQ(Text(IDC_INFO_ELAPSED_HM), "00 : 00 :");
  EXPECT_EQ(Text(IDC_INFO_REMAINING_HM), "00 : 02");
  EXPECT_EQ(Text(IDC_INFO_TOTAL_HM), "00 : 00");
}

TEST_F(InfoBarOutputs, ARepeatedValueWritesNothing) {
  ShowWorkTime(k1h59m30s, 600'000, 720'000);
  SetWorkPercent(42);
  UpdateInfoBarItems(7);
  ShowRsErrCount(3);
  const int writes = Bar.Writes;
  // Four time fields, the percent, the frame and the link errors.
  EXPECT_EQ(writes, 7);
  ShowWorkTime(k1h59m30s, 600'000, 720'000);
  SetWorkPercent(42);
  UpdateInfoBarItems(7);
  ShowRsErrCount(3);
  EXPECT_EQ(Bar.Writes, writes);
  // Only the field that changed is written.
  ShowWorkTime(k1h59m30s + 1000, 600'000, 720'000);
  // 30 s becomes 31 s while the elapsed hours and minutes keep their text, so one write is enough.
  EXPECT_EQ(Bar.Writes, writes + 1);
  EXPECT_EQ(Bar.WrittenIds.back(), IDC_INFO_ELAPSED_S);
}

TEST_F(InfoBarOutputs, PercentIsClampedAndRightAligned) {
  const std::pair<int, const char*> cases[] = {{-5, "  0 %"}, {0, "  0 %"},   {7, "  7 %"},
                                               {42, " 42 %"}, {100, "100 %"}, {250, "100 %"}};
  for (const auto& [percent, text] : cases) {
    SetWorkPercent(percent);
    EXPECT_EQ(Text(IDC_INFO_PERCENT), text) << percent;
  }
}

TEST_F(InfoBarOutputs, FrameShowsThePassOfARepeatPass) {
  UpdateInfoBarItems(12);
  EXPECT_EQ(Text(IDC_INFO_FRAME), "12");
  XOptions.IsRepeatPass = 1;
  // The frame number repeats but the pass changes the text, so an equal number alone must not
  // suppress the write.
  UpdateInfoBarItems(12);
  EXPECT_EQ(Text(IDC_INFO_FRAME), "12/1");
  gWorkExec.IsSecondPass = true;
  UpdateInfoBarItems(13);
  EXPECT_EQ(Text(IDC_INFO_FRAME), "13/2");
}

TEST_F(InfoBarOutputs, LinkErrors) {
  ShowRsErrCount(0);
  EXPECT_EQ(Text(IDC_INFO_RS_ERRORS), "RS= 0");
  ShowRsErrCount(15);
  EXPECT_EQ(Text(IDC_INFO_RS_ERRORS), "RS= 15");
}

TEST_F(InfoBarOutputs, ResetZeroesTheTimesAndTheLinkErrors) {
  ShowWorkTime(k1h59m30s, 600'000, 720'000);
  gWorkThread.Link.RsErrCount = 4;
  ShowRsErrCount(4);
  ResetWorkDisplay();
  EXPECT_EQ(Text(IDC_INFO_ELAPSED_HM), "00 : 00 :");
  EXPECT_EQ(Text(IDC_INFO_ELAPSED_S), "00");
  EXPECT_EQ(Text(IDC_INFO_REMAINING_HM), "00 : 00");
  EXPECT_EQ(Text(IDC_INFO_TOTAL_HM), "00 : 00");
  EXPECT_EQ(gWorkThread.Link.RsErrCount.load(), 0);
  EXPECT_EQ(Text(IDC_INFO_RS_ERRORS), "RS= 0");
}

// The count survives when milling and the endless process come together; either one alone clears
// it. The times are zeroed in all three cases.
TEST_F(InfoBarOutputs, EndlessMillingKeepsCountingLinkErrors) {
  struct TCase {
    int mode;
    bool endless;
    int countAfter;
  };
  const TCase cases[] = {{MD_MILL, true, 4}, {MD_MILL, false, 0}, {MD_ENGRAVE, true, 0}};
  for (const TCase& c : cases) {
    XOptions.Mode = c.mode;
    gWorkExec.IsProcessEndless = c.endless;
    gWorkThread.Link.RsErrCount = 4;
    // Put straight into the table, because an earlier case may have left "RS= 0" there.
    Bar.Texts[IDC_INFO_RS_ERRORS] = "RS= 4";
    ResetWorkDisplay();
    EXPECT_EQ(gWorkThread.Link.RsErrCount.load(), c.countAfter) << c.mode << c.endless;
    EXPECT_EQ(Text(IDC_INFO_RS_ERRORS), c.countAfter ? "RS= 4" : "RS= 0") << c.mode << c.endless;
    EXPECT_EQ(Text(IDC_INFO_TOTAL_HM), "00 : 00");
  }
}

TEST_F(InfoBarOutputs, NothingWithoutAnInformationBar) {
  Bar.HasBar = false;
  gWorkThread.Link.RsErrCount = 4;
  ShowWorkTime(k1h59m30s, 600'000, 720'000);
  ResetWorkDisplay();
  SetWorkPercent(50);
  UpdateInfoBarItems(3);
  ShowRsErrCount(2);
  EXPECT_EQ(Bar.Writes, 0);
  // Without a bar the reset does not reach the counter either, so the 4 errors stay.
  EXPECT_EQ(gWorkThread.Link.RsErrCount.load(), 4);
}

}  // namespace
