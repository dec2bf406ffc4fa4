// What the engraving start dialog stores and checks apart from its window: the auto-clearance
// option of the tool, the focus rule, the sensor question, the start check position, and Start
// and Cancel with what a refused Start keeps.

#include "work/wstart/wstart_actions.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <memory>
#include <string>

#include "common/texts/string_table.h"
#include "document/work_layer_test_env.h"
#include "link/work_state/work_state.h"
#include "link/work_state/work_state_services.h"
#include "support/scripted_ui.h"
#include "work/exec/work_exec.h"
#include "work/wstart/scripted_scan_surface.h"
#include "work/wstart/zctl_mode.h"

namespace {

// Impact engraving of one raster layer with the level sensor on, a saved work state loaded and
// its two files on disk.
class WStartActions : public TWorkLayerTest {
 protected:
  // The base class sets up first and tears down last, so the layer and work state added here live
  // inside its environment. With one layer at position 0 and no repeat pass, a start without
  // auto-clearance draws no warning unless a test changes that.
  void SetUp() override {
    TWorkLayerTest::SetUp();
    XOptions.IsLaserEngrave = 0;
    XOptions.IsZCtl = 1;
    XOptions.ZCtlMode = ZCTL_OFF;
    XOptions.IsSetAutoClrn = 1;
    XOptions.IsRepeatPass = 0;
    XOptions.IsSetFocusAtWpz = 0;
    AddRasterLayer();
    gLayers->CurPos = 0;
    gWorkExec.WorkStateBuf = std::make_shared<TWorkState>();
    // The tests look at whether the files exist, not at their content. Each temporary stream
    // closes its file at the end of the statement.
    for (int i = 0; i < 2; ++i) std::ofstream(GetWorkStateFileName(i)) << "state";
  }
  void TearDown() override {
    gWorkExec.WorkStateBuf.reset();
    gWorkThread.CloseLog();
    TWorkLayerTest::TearDown();
  }
  // Needs the buffer and both files, so losing one of the three is enough to fail a refused start.
  static bool WorkStateKept() {
    return gWorkExec.WorkStateBuf && Exists(GetWorkStateFileName(0)) && Exists(GetWorkStateFileName(1));
  }
  // Pos gives the length, so the text needs no terminator, and a null buffer reads as an empty
  // log.
  std::string UiLogText() const {
    const TLogBuf& b = gWorkThread.UiLog;
    return b.Text ? std::string(b.Text.get(), static_cast<size_t>(b.Pos)) : "";
  }

  TScriptedScanSurface Surface;
  TScriptedUi Ui;
};

TWStartChoice Choice(bool autoClrn, int mode, bool focusAtWpz = false, std::string topLine = {}) {
  TWStartChoice c;
  c.AutoClrn = autoClrn;
  c.Mode = mode;
  c.FocusAtWpz = focusAtWpz;
  c.TopLine = std::move(topLine);
  return c;
}

TEST_F(WStartActions, TheAutoClearanceOptionBelongsToTheTool) {
  EXPECT_EQ(WStartAutoClrnOption(), &XOptions.IsSetAutoClrn);
  XOptions.IsLaserEngrave = 1;
  EXPECT_EQ(WStartAutoClrnOption(), &XOptions.IsLaserSetGapAuto);
  // Callers must expect null here: surface and milling work have no option to hold the choice.
  for (int mode : {MD_SURF, MD_MILL}) {
    XOptions.Mode = mode;
    EXPECT_EQ(WStartAutoClrnOption(), nullptr) << mode;
  }
}

TEST_F(WStartActions, TheDistanceSensorFollowingTheSurfaceLocksFocusAtWpzOff) {
  struct TCase {
    const char* Name;
    int Laser, LaserScan, LdLaser, LdImpact, Mode;
    bool Enabled;
  };
  const TCase cases[] = {
      {"laser, sensor control", 1, 1, 1, 0, ZCTL_SENSOR, false},
      {"laser, prescan", 1, 1, 1, 0, ZCTL_PRESCAN, false},
      {"laser, off", 1, 1, 1, 0, ZCTL_OFF, true},
      {"laser, no distance sensor", 1, 0, 1, 0, ZCTL_SENSOR, true},
      {"laser, the sensor only for the needle", 1, 1, 0, 1, ZCTL_SENSOR, true},
      {"impact, the sensor for the needle", 0, 1, 0, 1, ZCTL_SENSOR, false},
  };
  for (const TCase& c : cases) {
    XOptions.IsLaserEngrave = c.Laser;
    XOptions.IsLaserScan = c.LaserScan;
    XOptions.IsLdLevelLaser = c.LdLaser;
    XOptions.IsLdLevelImpact = c.LdImpact;
    // Set again for each row because a locking row clears it. Locking takes a fitted sensor, the
    // level flag of the active tool and a mode other than off; the impact row locks through
    // IsLdLevelImpact where the laser rows need IsLdLevelLaser.
    XOptions.IsSetFocusAtWpz = 1;
    EXPECT_EQ(ApplyWStartFocusRule(c.Mode), c.Enabled) << c.Name;
    EXPECT_EQ(XOptions.IsSetFocusAtWpz, c.Enabled ? 1 : 0) << c.Name;
  }
}

TEST_F(WStartActions, TheSensorIsOfferedOnlyToALaserStartWithoutIt) {
  XOptions.IsLaserEngrave = 1;
  XOptions.IsLaserScan = 1;
  XOptions.IsLdLevelLaser = 1;
  // With these three options set and the mode off the sensor is offered. The checks below take
  // away one condition at a time, so each refusal has a single cause.
  EXPECT_TRUE(IsWStartSensorOffered(ZCTL_OFF));
  EXPECT_FALSE(IsWStartSensorOffered(ZCTL_SENSOR));
  EXPECT_FALSE(IsWStartSensorOffered(ZCTL_PRESCAN));
  XOptions.IsLdLevelLaser = 0;
  EXPECT_FALSE(IsWStartSensorOffered(ZCTL_OFF));
  XOptions.IsLdLevelLaser = 1;
  XOptions.IsLaserEngrave = 0;
  EXPECT_FALSE(IsWStartSensorOffered(ZCTL_OFF));
}

TEST_F(WStartActions, StartWithoutAutoClearanceBeforeMorePassesWarnsAndKeepsTheClearedOption) {
  struct TCase {
    const char* Name;
    bool RepeatPass, NextLayer;
  };
  const TCase cases[] = {{"repeat passes", true, false}, {"another layer follows", false, true}};
  for (const TCase& c : cases) {
    XOptions.IsSetAutoClrn = 1;
    XOptions.ZCtlMode = ZCTL_OFF;
    XOptions.IsRepeatPass = c.RepeatPass;
    // The added layer stays in place, so this row has to follow the repeat-pass one, whose warning
    // would otherwise have two possible causes.
    if (c.NextLayer) AddRasterLayer();
    TScriptedUi ui;
    ui.Answer(IDOK);
    // ZCTL_SENSOR differs from the stored ZCTL_OFF, so the unchanged mode below shows that Start
    // returned before storing it. The auto-clearance option was written ahead of the warning and
    // is not rolled back.
    EXPECT_FALSE(WStartOnStart(Choice(false, ZCTL_SENSOR))) << c.Name;
    const auto shown = ui.Shown();
    ASSERT_EQ(shown.size(), 1u) << c.Name;
    EXPECT_EQ(shown[0].Text, LoadStr(1201)) << c.Name;
    EXPECT_EQ(shown[0].Caption, "Warning") << c.Name;
    EXPECT_EQ(XOptions.IsSetAutoClrn, 0) << c.Name;
    // Nothing after the warning was stored or done.
    EXPECT_EQ(XOptions.ZCtlMode, ZCTL_OFF) << c.Name;
    EXPECT_TRUE(Surface.Shows.empty()) << c.Name;
    EXPECT_TRUE(WorkStateKept()) << c.Name;
  }
}

TEST_F(WStartActions, ARefusedModeKeepsTheChoicesStoredBeforeTheCheck) {
  TScriptedUi ui;
  ui.Answer(IDOK);
  XOptions.IsSetAutoClrn = 1;
  // With a single layer and no repeat, Start gets past the clearance warning, stores the mode and
  // the focus choice, and then checks the mode. Impact engraving cannot use prescan, so it stops
  // there, before the correction is switched or the work state dropped.
  EXPECT_FALSE(WStartOnStart(Choice(false, ZCTL_PRESCAN, true)));
  const auto shown = ui.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text, LoadStr(791));
  EXPECT_EQ(shown[0].Caption, "Error");
  EXPECT_EQ(XOptions.IsSetAutoClrn, 0);
  EXPECT_EQ(XOptions.ZCtlMode, ZCTL_PRESCAN);
  EXPECT_EQ(XOptions.IsSetFocusAtWpz, 1);
  EXPECT_TRUE(Surface.Shows.empty());
  EXPECT_TRUE(WorkStateKept());
}

TEST_F(WStartActions, StartStoresTheChoicesSwitchesTheCorrectionAndDiscardsTheWorkState) {
  struct TCase {
    int Laser;
    int Mode;
    int Show;
  };
  // The laser's prescan over a complete scan switches the correction on; any other mode off.
  const TCase cases[] = {{0, ZCTL_SENSOR, 0}, {0, ZCTL_OFF, 0}, {1, ZCTL_PRESCAN, 1}};
  Surface.GridOpen = Surface.Complete = true;
  // Cleared so that the 1 read back in the laser row must come from Start; the impact option is
  // already 1 from SetUp.
  XOptions.IsLaserSetGapAuto = 0;
  for (const TCase& c : cases) {
    // A successful start drops the buffer and the files, so each row needs a new set.
    gWorkExec.WorkStateBuf = std::make_shared<TWorkState>();
    for (int i = 0; i < 2; ++i) std::ofstream(GetWorkStateFileName(i)) << "state";
    Surface.Shows.clear();
    XOptions.IsLaserEngrave = c.Laser;
    EXPECT_TRUE(WStartOnStart(Choice(true, c.Mode))) << c.Mode;
    EXPECT_EQ(*WStartAutoClrnOption(), 1) << c.Mode;
    EXPECT_EQ(XOptions.ZCtlMode, c.Mode);
    // Comparing the whole list also catches a second switch call within one start.
    EXPECT_EQ(Surface.Shows, std::vector<int>{c.Show}) << c.Mode;
    EXPECT_EQ(gWorkExec.WorkStateBuf, nullptr) << c.Mode;
    EXPECT_FALSE(Exists(GetWorkStateFileName(0)) || Exists(GetWorkStateFileName(1))) << c.Mode;
  }
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(WStartActions, StartLogsTheTopLineWhileLoggingIsOn) {
  XOptions.IsLogFile = 1;
  ASSERT_TRUE(gWorkThread.OpenLogFile(Home.Path + "/wlog.kwv", false));
  ASSERT_TRUE(WStartOnStart(
      Choice(true, ZCTL_SENSOR, false, "Start to engrave raster whole image.")));
  EXPECT_NE(UiLogText().find("CDlgWStart clicked Yes: Start to engrave raster whole image.\n"),
            std::string::npos);
}

TEST_F(WStartActions, TheShownPositionIsFixedForTheStartCheckAndCancelClearsIt) {
  TMxState& s = gWorkThread.Results.MCmdEndCoords.State;
  s.X = 1200;
  s.Y = -340;
  s.Z = 56;
  FixWStartCheckPos();
  // Points at the live array, so the same pointer sees what Cancel writes later.
  const int32_t* pos = gWorkThread.Command.ExpectedStartPos;
  EXPECT_EQ(pos[0], 1200);
  EXPECT_EQ(pos[1], -340);
  EXPECT_EQ(pos[2], 56);
  XOptions.IsSetAutoClrn = 1;
  WStartOnCancel(false);
  // INT_MAX stands for no expected position. Cancelling while engraving still stores the
  // auto-clearance choice, here turning 1 into 0.
  EXPECT_EQ(pos[0], INT_MAX);
  EXPECT_EQ(XOptions.IsSetAutoClrn, 0);
  // Outside engraving no option is stored.
  XOptions.Mode = MD_MILL;
  WStartOnCancel(true);
  EXPECT_EQ(XOptions.IsSetAutoClrn, 0);
}

}  // namespace
