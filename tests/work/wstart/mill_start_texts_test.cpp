// What the milling start dialog shows by its form: the caption and information line, which
// controls show and can be used, the tool's position from the workpiece zero point, and the
// scan area the menu offers and the drawn work region chooses.

#include "work/wstart/mill_start_texts.h"

#include <gtest/gtest.h>

#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"

namespace {

class MillStartTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    XOptions.Mode = MD_MILL;
    XOptions.IsInches = 0;
    // With no divider, 1600 gives 10 steps a millimetre in X and Y, and 400 gives 40 in Z.
    XOptions.StepX = XOptions.StepY = 1600;
    XOptions.StepZ = 400;
    XOptions.HStep = 0;
  }
  TOptionsGuard Options;
  TFakeMainFrame Frame;
};

// Sets just the form and the mode; a test adds the facts it is about and leaves the others at
// their defaults.
TWStartMillFacts Facts(TMillStartForm form, bool mill = true) {
  TWStartMillFacts f;
  f.Form = form;
  f.Mill = mill;
  return f;
}

TEST_F(MillStartTexts, TheSelectionFormCountsTheSelectedLinesFromOne) {
  TWStartMillFacts f = Facts(TMillStartForm::Selection);
  // Lines are counted from zero inside and from one in the text, with both ends included: 9 to 19
  // shows as 10 .. 20, and 19 - 9 + 1 = 11 lines.
  f.SelFirstLine = 9;
  f.SelLastLine = 19;
  const TWStartMillLayout l = MakeWStartMillLayout(f);
  EXPECT_EQ(l.Caption, "Start milling");
  EXPECT_EQ(l.Info, "Start milling only selected part of toolpath. Lines: 11 (10 .. 20).");
  EXPECT_EQ(MakeWStartMillLayout(Facts(TMillStartForm::Normal)).Info,
            "To start milling from tool current position press \"Start\" button.\nPress "
            "\"Workpiece zero point\" button for additional workpiece zero point actions.");
}

TEST_F(MillStartTexts, TheScanFormNamesItsSensorAndTellsHowToBegin) {
  struct TCase {
    const char* Name;
    bool Mill, LaserScan;
    const char* Caption;
    const char* InfoStart;
  };
  const TCase cases[] = {
      {"milling, touch", true, false, "Workpiece surface scan by touch sensor",
       "Scan workpiece surface to make Z correction to toolpath.\nSet tool"},
      {"milling, laser", true, true, "Workpiece surface scan by laser sensor",
       "Scan workpiece surface to make Z correction to toolpath.\nPress"},
      {"engraving, touch", false, false, "Workpiece surface scan by touch sensor",
       "Scan workpiece surface to make Z correction to toolpath.\nPress"},
  };
  for (const TCase& c : cases) {
    TWStartMillFacts f = Facts(TMillStartForm::ScanGrid, c.Mill);
    f.LaserScan = c.LaserScan;
    const TWStartMillLayout l = MakeWStartMillLayout(f);
    EXPECT_EQ(l.Caption, c.Caption) << c.Name;
    // Compares just the start of the text, up to the first word of the second line. That word
    // differs: the touch sensor in milling asks for the tool to be set first, the other two begin
    // with a button.
    EXPECT_EQ(l.Info.rfind(c.InfoStart, 0), 0u) << c.Name << ": " << l.Info;
  }
}

TEST_F(MillStartTexts, WhatShowsAndWhatCanBeUsedFollowsTheForm) {
  struct TCase {
    const char* Name;
    TMillStartForm Form;
    bool Mill, LaserScan, LaserEngrave, Vector;
    bool Area, Layers, Level, PressDown, Autofocus, Wpz, RefNote, Scan, Probe;
  };
  using F = TMillStartForm;
  // Each row gives the form, four facts and then the nine expected answers in the order of the
  // fields above. The scan and probe controls are off outside the scan form, and the probe is also
  // off when a vector layer is scanned. The press-down control goes away in the two scans made
  // with the laser sensor. The reference note is off in every scan.
  const TCase cases[] = {
      {"milling", F::Normal, true, false, false, false,
       false, false, false, true, false, true, true, false, false},
      {"milling, laser sensor", F::Normal, true, true, false, false,
       false, false, false, true, false, true, true, false, false},
      {"milling scan, touch", F::ScanGrid, true, false, false, false,
       false, false, false, true, false, true, false, true, true},
      {"milling scan, laser", F::ScanGrid, true, true, false, false,
       false, false, false, false, false, true, false, true, true},
      {"engraving scan", F::ScanGrid, false, true, true, false,
       true, true, false, false, false, false, false, true, true},
      {"engraving scan of a vector layer", F::ScanGrid, false, false, false, true,
       true, true, false, true, false, false, false, true, false},
      {"vector layer start with the laser", F::Selection, false, false, true, true,
       false, true, true, true, true, true, true, false, false},
  };
  for (const TCase& c : cases) {
    TWStartMillFacts f = Facts(c.Form, c.Mill);
    f.LaserScan = c.LaserScan;
    f.LaserEngrave = c.LaserEngrave;
    f.VectorLayer = c.Vector;
    const TWStartMillLayout l = MakeWStartMillLayout(f);
    EXPECT_EQ(l.ShowScanArea, c.Area) << c.Name;
    // One expected value serves both, since the scan area is offered just for a scan outside
    // milling.
    EXPECT_EQ(l.EngraveScan, c.Area) << c.Name;
    EXPECT_EQ(l.ShowLayers, c.Layers) << c.Name;
    EXPECT_EQ(l.ShowSurfaceLevel, c.Level) << c.Name;
    EXPECT_EQ(l.ShowPressDown, c.PressDown) << c.Name;
    EXPECT_EQ(l.ShowAutofocus, c.Autofocus) << c.Name;
    EXPECT_EQ(l.ShowWpzButton, c.Wpz) << c.Name;
    EXPECT_EQ(l.RefNoteEnabled, c.RefNote) << c.Name;
    EXPECT_EQ(l.ScanEnabled, c.Scan) << c.Name;
    EXPECT_EQ(l.ProbeEnabled, c.Probe) << c.Name;
  }
}

TEST_F(MillStartTexts, ToolBelowTheZeroPointOnTheMachineShowsAPositiveY) {
  TMxState tool;
  tool.X = 150;
  tool.Y = 40;
  tool.Z = 20;
  const TWpz zero{100, 100, 10};
  // X and Z are tool minus zero, 150 - 100 = 50 and 20 - 10 = 10, but Y is zero minus tool, 100 -
  // 40 = 60. Swapping the order for Y would show the tool on the wrong side of the zero point.
  const TWpz from = MillToolFromZero(tool, zero);
  EXPECT_EQ(from, (TWpz{50, 60, 10}));
  // One step is 0.1 mm on X and Y, 0.025 mm on Z.
  EXPECT_EQ(FormatMillPoint(WSTART_MILL_POINT_FORMAT, from), " x = 5.000, y = 6.000, z = 0.250");
  // Formatting keeps the signs as they are, so the turned Y comes from MillToolFromZero alone and
  // a plain point can use the same format.
  EXPECT_EQ(FormatMillPoint(WSTART_MILL_POINT_FORMAT, zero), " x = 10.000, y = 10.000, z = 0.250");
  XOptions.IsInches = 1;
  // 254 steps are 25.4 mm, exactly one inch.
  EXPECT_EQ(FormatMillPoint(WSTART_MILL_POINT_FORMAT, TWpz{254, -254, 0}),
            " x = 1.000, y = -1.000, z = 0.000");
}

TEST_F(MillStartTexts, TheScanAreaFollowsTheDrawnWorkRegionInEngraving) {
  struct TCase {
    const char* Name;
    int Mode;
    bool Drawn;
    int Before, After;
    bool Region, Workpiece;
  };
  // A drawn region moves the choice from 0 to 1 and its loss moves 1 back to 0, so the options do
  // not point to a region that is gone. A chosen workpiece, 2, is kept. In milling nothing is
  // adjusted: 1 stays although the menu does not offer it.
  const TCase cases[] = {
      {"engraving, drawn region", MD_ENGRAVE, true, 0, 1, true, true},
      {"engraving, region gone", MD_ENGRAVE, false, 1, 0, false, true},
      {"engraving, workpiece kept", MD_ENGRAVE, false, 2, 2, false, true},
      {"milling", MD_MILL, true, 1, 1, false, false},
  };
  for (const TCase& c : cases) {
    XOptions.Mode = c.Mode;
    // The rectangle and the kind are set together so that the frame gives one consistent picture
    // of the region.
    Frame.SelectionRect = c.Drawn ? TRect{0, 0, 10, 10} : TRect{};
    Frame.WorkRgnKind = c.Drawn ? WRGN_USER_RECT : 0;
    XOptions.MillScanRgnMode = c.Before;
    AdjustScanAreaToSelection();
    EXPECT_EQ(XOptions.MillScanRgnMode, c.After) << c.Name;
    EXPECT_TRUE(IsScanAreaSelectable(0)) << c.Name;
    EXPECT_EQ(IsScanAreaSelectable(1), c.Region) << c.Name;
    EXPECT_EQ(IsScanAreaSelectable(2), c.Workpiece) << c.Name;
  }
  EXPECT_EQ(ScanAreaText(1), "work region");
  EXPECT_EQ(ScanLayersText(4), "WPiece contour");
  // A number past the last text gives an empty string.
  EXPECT_EQ(ScanLayersText(5), "");
}

}  // namespace
