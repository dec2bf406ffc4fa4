// Where the legend's fields sit, which show, and what texts they carry for the current layer.

#include "materials/legend/legend_layout.h"

#include <gtest/gtest.h>

#include "common/units/raster_step_text.h"
#include "materials/graph/curve_points.h"
#include "materials/legend/legend_test_env.h"
#include "surface/relief/relief.h"
#include "work/info/info_bar_outputs.h"

namespace {

using LegendLayout = TLegendTest;

TEST_F(LegendLayout, RowsAndFontsFollowTheScreensDpiModeAndMachine) {
  // 96 pixels per inch across, 144 up: x scales by 4/3, rows and fonts by 2.
  LayoutLegend(96, 144);
  EXPECT_EQ(gLegend.LargeFontPx, 40);
  EXPECT_EQ(gLegend.SmallFontPx, 30);
  EXPECT_FLOAT_EQ(gLegend.Shadow, 1.6f);
  EXPECT_FLOAT_EQ(Field(LEG_F).X, 3.2f);
  EXPECT_FLOAT_EQ(Field(LEG_AMAX).X, 336.0f);
  EXPECT_FLOAT_EQ(Field(LEG_BLACK).Y, 34.0f);
  EXPECT_FLOAT_EQ(Field(LEG_F).Y, 70.0f);
  // On an impact machine A2 and Amax share the row of F and A1.
  EXPECT_FLOAT_EQ(Field(LEG_A2).Y, 70.0f);
  EXPECT_FLOAT_EQ(Field(LEG_ZOOM).Y, 106.0f);
  EXPECT_FLOAT_EQ(Field(LEG_DONE).Y, 142.0f);
  EXPECT_FLOAT_EQ(Field(LEG_PASSES).X, 220.0f);
  EXPECT_EQ(Field(LEG_F).Font, LEG_FONT_LARGE);
  EXPECT_EQ(Field(LEG_ZOOM).Font, LEG_FONT_SMALL);

  // The laser's exposure points sit above the power points, 3 points over the small row.
  XOptions.IsLaserEngrave = 1;
  LayoutLegend(96, 144);
  EXPECT_FLOAT_EQ(Field(LEG_A2).Y, 112.0f);
  EXPECT_FLOAT_EQ(Field(LEG_P2).Y, 70.0f);
  EXPECT_FLOAT_EQ(Field(LEG_PASSES).X, 152.0f);

  // The surface mode has no grey labels: every row moves down one.
  XOptions.IsLaserEngrave = 0;
  XOptions.Mode = MD_SURF;
  LayoutLegend(96, 144);
  EXPECT_FLOAT_EQ(Field(LEG_ZOOM).Y, 70.0f);
  EXPECT_FLOAT_EQ(Field(LEG_DONE).Y, 106.0f);
}

TEST_F(LegendLayout, VisibleFieldsAndLabelsByMachine) {
  struct TCase {
    const char* name;
    int laser, diode, rareOff, mode;
    const char* visible;  // fields 0..15, '1' for a visible one
    const char* a2Label;
  };
  const TCase cases[] = {
      {"impact", 0, 0, 0, MD_ENGRAVE, "1111001111111111", "A2= "},
      {"impact, level 0 off", 0, 0, 1, MD_ENGRAVE, "0011001111111011", "A2= "},
      {"laser tube", 1, 0, 0, MD_ENGRAVE, "0011111110111011", "E2= "},
      {"diode laser", 1, 1, 0, MD_ENGRAVE, "0000111110111011", "E2= "},
      {"impact, surface", 0, 0, 0, MD_SURF, "0000001111111000", "A2= "},
  };
  for (const TCase& c : cases) {
    XOptions.IsLaserEngrave = c.laser;
    XOptions.LaserType = c.diode;
    XOptions.IsRareOff = c.rareOff;
    XOptions.Mode = c.mode;
    LayoutLegend(72, 72);
    std::string visible;
    for (int n = 0; n < LEGEND_FIELDS; ++n) visible += Field(n).Visible ? '1' : '0';
    EXPECT_EQ(visible, c.visible) << c.name;
    EXPECT_EQ(Field(LEG_A2).Label, c.a2Label) << c.name;
    // A laid-out field shows its label until its first value.
    EXPECT_EQ(Field(LEG_A2).Text, c.a2Label) << c.name;
  }
  EXPECT_EQ(Field(LEG_DONE).Text, "Done: ");
  EXPECT_EQ(Field(LEG_EXIT).Text, "F5 - exit");
}

TEST_F(LegendLayout, AnActiveFieldGoneMovesDownOrStays) {
  struct TCase {
    const char* name;
    int active;
    int laserAfter, diodeAfter, modeAfter;
    int expected;
  };
  const TCase cases[] = {
      // From a tube laser's Pmax to an impact machine: Amax is the nearest lower one.
      {"Pmax on impact", LEG_PMAX, 0, 0, MD_ENGRAVE, LEG_AMAX},
      {"P2 on impact", LEG_P2, 0, 0, MD_ENGRAVE, LEG_AMAX},
      // The surface mode shows no curve point: the active field stays where it was.
      {"Amax in surface mode", LEG_AMAX, 0, 0, MD_SURF, LEG_AMAX},
      {"Pmax in surface mode", LEG_PMAX, 1, 0, MD_SURF, LEG_PMAX},
      // A diode has no exposure points and nothing below them that the keys reach.
      {"Amax on a diode", LEG_AMAX, 1, 1, MD_ENGRAVE, LEG_AMAX},
      {"Pmax on a diode", LEG_PMAX, 1, 1, MD_ENGRAVE, LEG_PMAX},
  };
  for (const TCase& c : cases) {
    XOptions.IsLaserEngrave = 1;
    XOptions.LaserType = 0;
    XOptions.Mode = MD_ENGRAVE;
    LayoutLegend(72, 72);
    gLegend.Active = c.active;
    XOptions.IsLaserEngrave = c.laserAfter;
    XOptions.LaserType = c.diodeAfter;
    XOptions.Mode = c.modeAfter;
    LayoutLegend(72, 72);
    EXPECT_EQ(gLegend.Active, c.expected) << c.name;
  }
}

TEST_F(LegendLayout, FieldsShowTheCurrentLayersMaterial) {
  TMaterial& m = Layer().Material;
  m.F = 12345;
  m.CpStep = 1600;
  m.ZClrnce = 250;
  m.NPasses = 2;
  XOptions.ZoomNormal = 150;
  CollectLegendValues(false);
  EXPECT_EQ(Field(LEG_F).Text, "F= 1234.5");
  EXPECT_EQ(Field(LEG_A1).Text, "A1= 1.500");
  EXPECT_EQ(Field(LEG_A2).Text, "A2= 2.000");
  EXPECT_EQ(Field(LEG_AMAX).Text, "Amax= 8.000");
  EXPECT_EQ(Field(LEG_ZOOM).Text, "x150%");
  EXPECT_EQ(Field(LEG_STEP).Text, "S= 0.100");
  EXPECT_EQ(Field(LEG_CLEAR).Text, "L= 0.25");
  EXPECT_EQ(Field(LEG_PASSES).Text, "HQ");
  EXPECT_EQ(Field(LEG_DONE).Text, "Done:   0%");
  EXPECT_EQ(Field(LEG_BLACK).Text, "black");
  EXPECT_EQ(Field(LEG_GRAY).Text, "gray");
  EXPECT_EQ(Field(LEG_WHITE).Text, "white");
  EXPECT_DOUBLE_EQ(Field(LEG_AMAX).Value, 8.0);

  const struct {
    int passes;
    const char* mark;
  } marks[] = {{3, "x3"}, {4, "x4"}, {0, ""}, {1, ""}, {5, ""}};
  for (const auto& c : marks) {
    m.NPasses = c.passes;
    CollectLegendValues(false);
    EXPECT_EQ(Field(LEG_PASSES).Text, c.mark) << c.passes;
  }

  // A combined-method material shows its step with the multiplier's letter.
  m.MtMode = MT_COMBINED;
  m.CombM = 3;
  CollectLegendValues(false);
  EXPECT_EQ(Field(LEG_STEP).Text, FormatStepText(1600, 3));
  EXPECT_DOUBLE_EQ(Field(LEG_STEP).Value, 0.3);
}

TEST_F(LegendLayout, TheSurfaceStepIsTheScanStepTimesTheReliefsStepFactorWhileAJobIsBusy) {
  enum TBusy { IDLE, RUNNING, PENDING, REMOTE_KEYS };
  struct {
    const char* Name;
    int Mode;
    TBusy Busy;
    int32_t Factor;
    const char* Text;
  } cases[] = {
      {"idle: the grid's step", MD_SURF, IDLE, 4, "S= 0.250"},
      {"a scan runs", MD_SURF, RUNNING, 4, "S= 1.000"},
      {"leftward row: the factor's size", MD_SURF, RUNNING, -2, "S= 0.500"},
      {"a start is pending", MD_SURF, PENDING, 8, "S= 2.000"},
      {"the remote keys hold the machine", MD_SURF, REMOTE_KEYS, -4, "S= 1.000"},
      {"engraving: the material's step", MD_ENGRAVE, RUNNING, 4, "S= 0.100"},
  };
  Layer().Material.CpStep = 1600;
  XOptions.ScanOpt.SurfStepS = 0.25;
  for (const auto& c : cases) {
    XOptions.Mode = c.Mode;
    gRelief.StepX = c.Factor;
    gWorkThread.Flags.WorkRunning = c.Busy == RUNNING;
    gWorkThread.Flags.StartPending = c.Busy == PENDING;
    gWorkThread.RKbd.IsRKbdThread = c.Busy == REMOTE_KEYS;
    CollectLegendValues(false);
    EXPECT_EQ(Field(LEG_STEP).Text, c.Text) << c.Name;
  }
  gWorkThread.Flags.WorkRunning = false;
  gWorkThread.Flags.StartPending = false;
  gWorkThread.RKbd.IsRKbdThread = false;
  gRelief.StepX = 1;
}

TEST_F(LegendLayout, OnlyAChangedOrForcedFieldRepaints) {
  TRecordingLegendView view;
  CollectLegendValues(false);
  EXPECT_TRUE(view.Repainted.empty());
  Layer().Material.ZClrnce = 400;
  CollectLegendValues(false);
  EXPECT_EQ(view.Repainted, std::vector<int>{LEG_CLEAR});
  view.Repainted.clear();
  FormatInfoField(100, LEG_ZOOM, false);
  EXPECT_TRUE(view.Repainted.empty());
  FormatInfoField(100, LEG_ZOOM, true);
  EXPECT_EQ(view.Repainted, std::vector<int>{LEG_ZOOM});
  // A field the machine does not show takes its text but repaints nothing.
  XOptions.IsLaserEngrave = 1;
  Lay();
  view.Repainted.clear();
  Layer().Material.ZClrnce = 500;
  CollectLegendValues(false);
  EXPECT_EQ(Field(LEG_CLEAR).Text, "L= 0.50");
  EXPECT_TRUE(view.Repainted.empty());
}

TEST_F(LegendLayout, TheDoneFieldFollowsTheWorkPercentageWhileShown) {
  SetWorkPercent(42);
  EXPECT_EQ(Field(LEG_DONE).Text, "Done:  42%");
  SetWorkPercent(250);
  EXPECT_EQ(Field(LEG_DONE).Text, "Done: 100%");
  XOptions.IsFullScreen = 0;
  SetWorkPercent(7);
  EXPECT_EQ(Field(LEG_DONE).Text, "Done: 100%");
  // Drawn only while an engraving runs.
  EXPECT_FALSE(IsLegendFieldDrawn(LEG_DONE));
}

TEST_F(LegendLayout, ARebuiltCurveShowsInTheLegend) {
  TAmpCurve& c = Layer().Material.AC_A;
  c.SetP_Amax = 9000;
  EndCurveEditing(0);
  EXPECT_EQ(Field(LEG_AMAX).Text, "Amax= 9.000");
}

}  // namespace
