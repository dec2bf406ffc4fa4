// The surface-level mode a start dialog proposes, the checks of a chosen mode and the modes its
// menu lets the operator pick, over the work mode, the tool, the level sensors and the scanned
// surface.

#include "work/wstart/zctl_mode.h"

#include <gtest/gtest.h>

#include <string>

#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "work/wstart/scripted_scan_surface.h"

namespace {

// Checks three decisions about the surface-level mode against tables of configurations: which mode
// is proposed, whether a chosen one passes, and which ones the menu offers. Each row changes a
// default TZCtlSetup, and Apply writes the result to the global XOptions and to the scripted
// surface that the calls under test consult. The three decisions follow different rules, so a mode
// can be selectable and still be refused by CheckZCtlMode.
enum : int { IMPACT = 0, LASER = 1 };

// The configuration of one case; each field's default is the everyday impact engraving with the
// level sensor on and no scan.
struct TZCtlSetup {
  int Mode = MD_ENGRAVE;
  int Tool = IMPACT;
  int ZCtl = 1;
  int Stored = ZCTL_SENSOR;
  int LaserScan = 0, LdLaser = 0, LdImpact = 0;
  // Complete has no effect without Grid, because the scripted surface reports a complete scan only
  // when both are set.
  bool Grid = false, Complete = false;
  // Tells whether the scan is in use. The proposal depends on it, while the check accepts prescan
  // over a complete scan with this at 0.
  int GridOn = 0;
  int AutoClr = 1;
};

using TZCtlChange = void (*)(TZCtlSetup&);

class ZCtlMode : public ::testing::Test {
 protected:
  // The setup changes the defaults' fields it names.
  void Apply(TZCtlChange change) {
    // Starting from fresh defaults and writing every field below keeps one row's configuration
    // from leaking into the next.
    TZCtlSetup s;
    change(s);
    XOptions.Mode = s.Mode;
    XOptions.IsLaserEngrave = s.Tool == LASER;
    XOptions.IsZCtl = s.ZCtl;
    XOptions.ZCtlMode = s.Stored;
    XOptions.IsLaserScan = s.LaserScan;
    XOptions.IsLdLevelLaser = s.LdLaser;
    XOptions.IsLdLevelImpact = s.LdImpact;
    XOptions.IsMillScanGridOn = s.GridOn;
    XOptions.IsSetAutoClrn = s.AutoClr;
    // Both tools' options get the same value, so a row can switch auto-clearance without naming
    // the option of its tool.
    XOptions.IsLaserSetGapAuto = s.AutoClr;
    Surface.GridOpen = s.Grid;
    Surface.Complete = s.Complete;
  }

  TOptionsGuard Options;
  TFakeMainFrame Frame;
  TScriptedScanSurface Surface;
};

TEST_F(ZCtlMode, TheStartDialogProposesAModeFromTheConfiguration) {
  struct TCase {
    const char* Name;
    TZCtlChange Setup;
    int Expected;
  };
  // A complete scan in use leads to prescan for impact, milling and laser alike. Without one,
  // impact goes to sensor control even from a stored off, and milling goes to off. The laser keeps
  // a stored off, and turns a stored prescan into sensor control when its distance sensor is
  // active.
  const TCase cases[] = {
      {"impact, stored off: sensor control", [](TZCtlSetup& s) { s.Stored = ZCTL_OFF; },
       ZCTL_SENSOR},
      {"impact, stored prescan: sensor control", [](TZCtlSetup& s) { s.Stored = ZCTL_PRESCAN; },
       ZCTL_SENSOR},
      {"impact, stored sensor", [](TZCtlSetup& s) { s.Stored = ZCTL_SENSOR; }, ZCTL_SENSOR},
      {"impact, complete scan in use",
       [](TZCtlSetup& s) {
         s.Stored = ZCTL_OFF;
         s.Grid = true;
         s.Complete = true;
         s.GridOn = 1;
       },
       ZCTL_PRESCAN},
      {"impact, complete scan not switched on",
       [](TZCtlSetup& s) {
         s.Stored = ZCTL_OFF;
         s.Grid = true;
         s.Complete = true;
         s.GridOn = 0;
       },
       ZCTL_SENSOR},
      {"sensor off",
       [](TZCtlSetup& s) {
         // Everything needed for prescan is present here, so the expected off shows that IsZCtl at
         // 0 outranks the scan.
         s.ZCtl = 0;
         s.Stored = ZCTL_SENSOR;
         s.Grid = true;
         s.Complete = true;
         s.GridOn = 1;
       },
       ZCTL_OFF},
      {"milling without a scan",
       [](TZCtlSetup& s) {
         s.Mode = MD_MILL;
         s.Stored = ZCTL_SENSOR;
       },
       ZCTL_OFF},
      {"milling with an incomplete scan",
       [](TZCtlSetup& s) {
         // The grid is open and switched on but not complete, and that alone rules out the stored
         // prescan.
         s.Mode = MD_MILL;
         s.Stored = ZCTL_PRESCAN;
         s.Grid = true;
         s.GridOn = 1;
       },
       ZCTL_OFF},
      {"milling with a complete scan",
       [](TZCtlSetup& s) {
         s.Mode = MD_MILL;
         s.Grid = true;
         s.Complete = true;
         s.GridOn = 1;
       },
       ZCTL_PRESCAN},
      {"laser, stored sensor, distance sensor active",
       [](TZCtlSetup& s) {
         s.Tool = LASER;
         s.Stored = ZCTL_SENSOR;
         s.LaserScan = 1;
         s.LdLaser = 1;
       },
       ZCTL_SENSOR},
      {"laser, stored prescan, distance sensor active",
       [](TZCtlSetup& s) {
         s.Tool = LASER;
         s.Stored = ZCTL_PRESCAN;
         s.LaserScan = 1;
         s.LdLaser = 1;
       },
       ZCTL_SENSOR},
      {"laser, stored sensor, sensor only for the needle",
       [](TZCtlSetup& s) {
         // IsLdLevelImpact does not count for the laser, so the stored sensor control falls back
         // to off although the sensor is fitted.
         s.Tool = LASER;
         s.Stored = ZCTL_SENSOR;
         s.LaserScan = 1;
         s.LdImpact = 1;
       },
       ZCTL_OFF},
      {"laser, stored off stays off",
       [](TZCtlSetup& s) {
         s.Tool = LASER;
         s.Stored = ZCTL_OFF;
         s.LaserScan = 1;
         s.LdLaser = 1;
       },
       ZCTL_OFF},
      {"laser, complete scan in use",
       [](TZCtlSetup& s) {
         s.Tool = LASER;
         s.Stored = ZCTL_OFF;
         s.Grid = true;
         s.Complete = true;
         s.GridOn = 1;
       },
       ZCTL_PRESCAN},
      {"relief scan, stored prescan",
       [](TZCtlSetup& s) {
         // No grid is open, yet the stored prescan is kept: the relief scan does not follow the
         // milling rule, which would give off.
         s.Mode = MD_SURF;
         s.Stored = ZCTL_PRESCAN;
       },
       ZCTL_PRESCAN},
  };
  for (const TCase& c : cases) {
    Apply(c.Setup);
    EXPECT_EQ(GetStartZCtlMode(), c.Expected) << c.Name;
  }
}

TEST_F(ZCtlMode, TheButtonReadsTheModesTextAfterASpace) {
  // The stored mode is off, but the label is made from the proposed one, which for impact
  // engraving is sensor control.
  Apply([](TZCtlSetup& s) { s.Stored = ZCTL_OFF; });
  EXPECT_EQ(ZCtlModeLabel(GetStartZCtlMode()), " sensor control");
  EXPECT_EQ(ZCtlModeLabel(ZCTL_PRESCAN), " prescan surface");
  EXPECT_EQ(ZCtlModeLabel(ZCTL_OFF), " off");
}

TEST_F(ZCtlMode, AModeThatCannotBeUsedIsRefusedWithTheReason) {
  struct TCase {
    const char* Name;
    TZCtlChange Setup;
    int Mode;
    int Message;  // 0: the mode passes without a box
  };
  // The order of the checks decides which reason is shown. With the level sensor off, prescan
  // gives 792 although no scan exists either, so that test comes before the one behind 793.
  // Milling without a scan gives 793, and its sensor control has a message of its own, 2173.
  const TCase cases[] = {
      {"milling, sensor control", [](TZCtlSetup& s) { s.Mode = MD_MILL; }, ZCTL_SENSOR, 2173},
      {"milling, prescan without a scan", [](TZCtlSetup& s) { s.Mode = MD_MILL; }, ZCTL_PRESCAN,
       793},
      {"milling, prescan over a complete scan, correction off",
       [](TZCtlSetup& s) {
         s.Mode = MD_MILL;
         s.Grid = true;
         s.Complete = true;
       },
       ZCTL_PRESCAN, 0},
      {"milling, off", [](TZCtlSetup& s) { s.Mode = MD_MILL; }, ZCTL_OFF, 0},
      {"sensor off, prescan", [](TZCtlSetup& s) { s.ZCtl = 0; }, ZCTL_PRESCAN, 792},
      {"sensor off, sensor control", [](TZCtlSetup& s) { s.ZCtl = 0; }, ZCTL_SENSOR, 792},
      {"sensor off, off", [](TZCtlSetup& s) { s.ZCtl = 0; }, ZCTL_OFF, 0},
      {"impact, sensor control", [](TZCtlSetup&) {}, ZCTL_SENSOR, 0},
      {"impact, prescan",
       [](TZCtlSetup& s) {
         // The scan is complete, so message 791 can only be about the tool: impact engraving does
         // not take prescan.
         s.Grid = true;
         s.Complete = true;
       },
       ZCTL_PRESCAN, 791},
      {"impact, off", [](TZCtlSetup&) {}, ZCTL_OFF, 0},
      {"laser, sensor control without the distance sensor", [](TZCtlSetup& s) { s.Tool = LASER; },
       ZCTL_SENSOR, 782},
      {"laser, sensor control with the distance sensor",
       [](TZCtlSetup& s) {
         s.Tool = LASER;
         s.LaserScan = 1;
         s.LdLaser = 1;
       },
       ZCTL_SENSOR, 0},
      {"laser, prescan without a scan", [](TZCtlSetup& s) { s.Tool = LASER; }, ZCTL_PRESCAN, 793},
      {"laser, prescan over an incomplete scan",
       [](TZCtlSetup& s) {
         s.Tool = LASER;
         s.Grid = true;
       },
       ZCTL_PRESCAN, 793},
      {"laser, prescan without autofocus",
       [](TZCtlSetup& s) {
         // A complete scan rules out 793 and leaves auto-clearance as the cause. Text 1201 is also
         // the one a start before more passes shows, there under the caption Warning.
         s.Tool = LASER;
         s.Grid = true;
         s.Complete = true;
         s.AutoClr = 0;
       },
       ZCTL_PRESCAN, 1201},
      {"laser, prescan over a complete scan",
       [](TZCtlSetup& s) {
         s.Tool = LASER;
         s.Grid = true;
         s.Complete = true;
       },
       ZCTL_PRESCAN, 0},
      {"relief scan, prescan over a complete scan",
       [](TZCtlSetup& s) {
         s.Mode = MD_SURF;
         s.Grid = true;
         s.Complete = true;
       },
       ZCTL_PRESCAN, 0},
  };
  for (const TCase& c : cases) {
    Apply(c.Setup);
    // A new script per row keeps the list of boxes to this row, so its size can be compared with
    // 1.
    TScriptedUi ui;
    if (c.Message) ui.Answer(IDOK);
    EXPECT_EQ(CheckZCtlMode(c.Mode), c.Message ? 0 : 1) << c.Name;
    const auto shown = ui.Shown();
    // A passing mode must open no box, and shown[0] does not exist then, so the row ends here.
    if (!c.Message) {
      EXPECT_TRUE(shown.empty()) << c.Name;
      continue;
    }
    ASSERT_EQ(shown.size(), 1u) << c.Name;
    EXPECT_EQ(shown[0].Text, LoadStr(c.Message)) << c.Name;
    EXPECT_EQ(shown[0].Caption, "Error") << c.Name;
  }
}

TEST_F(ZCtlMode, TheMenuGreysTheModesTheToolCannotUse) {
  struct TCase {
    const char* Name;
    TZCtlChange Setup;
    bool Selectable[ZCTL_MODE_COUNT];
  };
  // The flags are indexed by mode value: 0 is sensor control, 1 prescan and 2 off. Selectable is
  // weaker than accepted: milling offers sensor control, which CheckZCtlMode refuses with 2173,
  // and prescan without a scan, which it refuses with 793.
  const TCase cases[] = {
      {"impact engraving: no prescan", [](TZCtlSetup&) {}, {true, false, true}},
      {"milling", [](TZCtlSetup& s) { s.Mode = MD_MILL; }, {true, true, true}},
      {"relief scan", [](TZCtlSetup& s) { s.Mode = MD_SURF; }, {true, true, true}},
      {"laser without the distance sensor: no sensor control",
       [](TZCtlSetup& s) { s.Tool = LASER; },
       {false, true, true}},
      {"laser with the distance sensor",
       [](TZCtlSetup& s) {
         s.Tool = LASER;
         s.LaserScan = 1;
         s.LdLaser = 1;
       },
       {true, true, true}},
  };
  for (const TCase& c : cases) {
    Apply(c.Setup);
    // Mode values serve as indexes, so they have to run from 0 without gaps; a new mode needs a
    // flag in each row, as a missing one would silently be false.
    for (int mode = 0; mode < ZCTL_MODE_COUNT; ++mode)
      EXPECT_EQ(IsZCtlModeSelectable(mode), c.Selectable[mode]) << c.Name << ", mode " << mode;
  }
}

}  // namespace
