// What Start does in the milling start dialog: changed probe offsets written to the controller
// once and only then, a failed write tried again, the surface-level mode checked and stored, and
// in milling the start position check whose answer ends the dialog or keeps it open.

#include "work/wstart/mill_start_actions.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "work/start/start_test_env.h"
#include "work/wstart/scan_settings.h"
#include "work/wstart/scripted_scan_surface.h"
#include "work/wstart/zctl_mode.h"

namespace {

class MillStartActions : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pointer is global and leads to a member, so TearDown has to clear it before the fixture
    // goes.
    SetStartCalls(&Calls);
    XOptions.Mode = MD_MILL;
    XOptions.IsInches = 0;
    XOptions.IsLaserScan = 0;
    XOptions.IsZCtl = 1;
    XOptions.ZCtlMode = ZCTL_OFF;
    XOptions.IsShowWarnMillScanOfs = 0;
    // The offsets are in thousandths of a millimetre: 12.0 and -3.0 mm in the fields.
    XOptions.MillScanOfsX_Mkm = 12000;
    XOptions.MillScanOfsY_Mkm = -3000;
    // Comes after the offsets are set, since it keeps them as what the controller already has;
    // later values are compared with it.
    Kept = KeepScanProbeOffsets();
  }
  void TearDown() override { SetStartCalls(nullptr); }

  // Start of the scan form with the offsets typed; the setup writes counted and answered.
  bool StoreScan(const char* ofsX, const char* ofsY) {
    // The other fields come from the options and are valid, so just the two offsets can cause a
    // write or a refusal.
    TScanFields f = ScanFieldsFromOptions();
    f.OfsX = ofsX;
    f.OfsY = ofsY;
    int bad = 0;
    return WStartMillStoreScan(f, Kept, bad, [this] {
      ++Writes;
      return WriteAnswer;
    });
  }

  TOptionsGuard Options;
  TFakeMainFrame Frame;
  TScriptedUi Ui;
  TScriptedScanSurface Surface;
  TStartTestCalls Calls;
  TScanProbeOfsKept Kept;
  int Writes = 0;
  // What the setup write returns: 0 stands for a failure, which keeps the dialog open.
  int WriteAnswer = 1;
};

TEST_F(MillStartActions, UnchangedProbeOffsetsSendNoSetupWrite) {
  EXPECT_TRUE(StoreScan("12.0", "-3.0"));
  // 12.0004 mm rounds to 12000 and -2.9996 mm to -3000, so nothing differs. Cutting off the
  // fraction would give -2999 and a needless write.
  EXPECT_TRUE(StoreScan("12.0004", "-2.9996"));
  EXPECT_EQ(Writes, 0);
}

TEST_F(MillStartActions, ChangedProbeOffsetsAreWrittenOnceAndThenKept) {
  EXPECT_TRUE(StoreScan("12.5", "-3.0"));
  EXPECT_EQ(Writes, 1);
  EXPECT_EQ(Kept.X, 12500);
  // The successful write has moved the kept value to 12500, so the same text no longer counts as a
  // change.
  EXPECT_TRUE(StoreScan("12.5", "-3.0"));
  EXPECT_EQ(Writes, 1);
}

TEST_F(MillStartActions, AFailedWriteKeepsTheDialogOpenAndIsTriedAgain) {
  WriteAnswer = 0;
  EXPECT_FALSE(StoreScan("12.0", "4.0"));
  EXPECT_EQ(Writes, 1);
  // The option already holds 4000 but the kept value is still the old one. That gap makes the next
  // Start write again; comparing with the option would lose the failed write.
  EXPECT_EQ(Kept.Y, -3000);
  EXPECT_EQ(XOptions.MillScanOfsY_Mkm, 4000);
  WriteAnswer = 1;
  EXPECT_TRUE(StoreScan("12.0", "4.0"));
  EXPECT_EQ(Writes, 2);
  EXPECT_EQ(Kept.Y, 4000);
}

TEST_F(MillStartActions, ARefusedFieldSendsNothing) {
  Ui.Answer(IDOK);
  // The second offset is changed and valid, yet one refused field stops the step before the write.
  EXPECT_FALSE(StoreScan("1000.5", "4.0"));
  EXPECT_EQ(Writes, 0);
}

TEST_F(MillStartActions, InMillingTheStartPositionCheckDecides) {
  struct TCase {
    int Check;
    int Result;
  };
  // Cancel and 0 both give 0, which keeps the dialog open; another answer, such as 1250, is passed
  // on unchanged for the caller to use.
  const TCase cases[] = {{IDYES, IDYES}, {1250, 1250}, {IDCANCEL, 0}, {0, 0}};
  for (const TCase& c : cases) {
    // The calls add up, so the list is emptied to see the one call of this case.
    Calls.Calls.clear();
    Calls.Answer = c.Check;
    EXPECT_EQ(WStartMillOnStart({false, ZCTL_OFF, false}), c.Result) << c.Check;
    EXPECT_EQ(Calls.Calls, std::vector<std::string>{"CheckMillStartPos"}) << c.Check;
    // A scan may use the sensor in milling; without the scan the same mode is refused before the
    // position check.
    EXPECT_EQ(WStartMillOnStart({true, ZCTL_SENSOR, false}), c.Result) << c.Check;
  }
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(MillStartActions, AModeMillingCannotUseKeepsTheDialogOpen) {
  XOptions.ZCtlMode = ZCTL_OFF;
  Ui.Answer(IDOK);
  EXPECT_EQ(WStartMillOnStart({false, ZCTL_SENSOR, false}), 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text,
            "Z level control is not supported for milling. Use prescan instead.");
  EXPECT_TRUE(Calls.Calls.empty());
  // The refused mode must not reach the options, or the next start would begin with it.
  EXPECT_EQ(XOptions.ZCtlMode, ZCTL_OFF);
}

TEST_F(MillStartActions, AScanOutsideMillingStartsWithoutThePositionCheck) {
  XOptions.Mode = MD_ENGRAVE;
  // The check belongs to milling: here its list of calls stays empty and the answer is IDYES at
  // once.
  EXPECT_EQ(WStartMillOnStart({true, ZCTL_SENSOR, false}), IDYES);
  EXPECT_TRUE(Calls.Calls.empty());
}

}  // namespace
