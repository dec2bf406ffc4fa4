/*
 * Exercises the work region panel without opening it: text typed into an edit goes through
 * ApplyRegion, which changes the region in the global gSelection, and CurrentRgnTexts and
 * RegionTitle turn that state back into text. A layer's region counts in picture pixels, a
 * workpiece region in work units, so the same edits are tried on both. The enabling rules take a
 * plain state record instead and need no document. Because the region, the view, the undo record
 * and the options are globals, tests set up what they depend on, and table cases put the region
 * back before each step.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/frame/number_stepping.h"
#include "common/options/options_record.h"
#include "document/layer_pictures_test_env.h"
#include "document/layers/view_layer.h"
#include "document/undo/undo_record.h"
#include "views/panels/wrgn_apply.h"
#include "views/panels/wrgn_show.h"
#include "views/panels/wrgn_units.h"
#include "views/selection/selection.h"

namespace {

// Work units in a millimetre, so a layer step of 1600 is 0.1 mm.
constexpr int32_t kRgnMm = 16000;

// Runs each test on a fresh selection and view layer on top of the layer fixture. The resets come
// after the base set-up and before the base tear-down, so they work while that environment stands.
class WRgnPanel : public TLayerPictureTest {
 protected:
  void SetUp() override {
    TLayerPictureTest::SetUp();
    ResetSelection();
    ResetViewLyr();
  }
  void TearDown() override {
    ResetSelection();
    ResetViewLyr();
    TLayerPictureTest::TearDown();
  }
  // A current 400 x 300 picture at 0.1 mm a pixel.
  TLayer& MakePicture() {
    TLayer& l = MakeUniformLayer(400, 300, 0);
    l.Material.CpStep = 1600;
    return l;
  }
  // A region on the workpiece (400 x 600 mm) in the layout view.
  void WorkpieceRegion(const TRect& r) {
    // The rectangle is stored as given, in work units and with its corners in either order; one
    // test passes them reversed on purpose.
    Frame.LayoutView = true;
    gSelection.Layer = SEL_WORK_UNITS;
    gSelection.Rect = r;
  }
  // Starts with force off on every call and drops what comes back in it. A test that needs a
  // forced apply has to call ApplyRegion itself, since force is passed by reference and cleared
  // there.
  TRgnApplyResult Apply(int id, const std::string& text) {
    bool force = false;
    return ApplyRegion(id, text, force);
  }
};

// Half a step goes up: 800 of 1600 gives 1600, 799 gives 0, and -800 also goes up, to 0. 197440 is
// 123.4 steps and becomes 123 x 1600 = 196800. A step of 0 returns the value unchanged instead of
// dividing by it.
TEST(WRgnUnits, RoundToStepRoundsHalvesUpTowardsZeroDivision) {
  const struct {
    int32_t a, b, want;
  } cases[] = {
      {197440, 1600, 196800}, {198240, 1600, 198400}, {800, 1600, 1600}, {799, 1600, 0},
      {-800, 1600, 0},        {1234, 0, 1234},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundToStep(c.a, c.b), c.want) << c.a << " / " << c.b;
}

// Digits past the second are cut, not rounded: 0.019 becomes 0.01. On refusal the value keeps its
// old 2.5 and the rewrite text carries that value for the edit; on success the rewrite stays
// empty.
TEST(WRgnUnits, AProportionIsCutToTwoDecimalsOrRefused) {
  const struct {
    const char* text;
    bool taken;
    double value;
    const char* rewrite;
  } cases[] = {
      {"1.2345", true, 1.23, ""},  {"1000", true, 1000, ""},       {"0.0005", false, 2.5, "2.5"},
      {"1000.5", false, 2.5, "2.5"}, {"abc", false, 2.5, "2.5"},   {"", false, 2.5, "2.5"},
      // 0.001 is in range, but cut to two decimals it would be no proportion at all.
      {"0.001", false, 2.5, "2.5"},  {"0.019", true, 0.01, ""},
  };
  for (const auto& c : cases) {
    double value = 2.5;
    std::string rewrite;
    EXPECT_EQ(ParseProportion(c.text, value, rewrite), c.taken) << c.text;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    EXPECT_EQ(rewrite, c.rewrite) << c.text;
  }
}

// Regions here are in pixels of 0.1 mm. Right and bottom are distances from the far edges: 5 mm
// from the right is 50 pixels, so the 50 pixel wide region ends at 400 - 50 = 350 and starts at
// 300. Moves keep the size, sizes keep the top left corner. Left 39 mm would span 390 to 440 and
// is pushed back to 350 to 400.
TEST_F(WRgnPanel, TypedDistancesMoveTheRegionOfALayer) {
  TLayer& l = MakePicture();
  const struct {
    const char* name;
    int id;
    const char* text;
    TRect want;
  } cases[] = {
      {"left 10 mm is pixel 100, the width kept", IDC_WRGN_LEFT, "10", {100, 30, 150, 60}},
      {"top 1 mm", IDC_WRGN_TOP, "1", {20, 10, 70, 40}},
      {"right 5 mm from the edge", IDC_WRGN_RIGHT, "5", {300, 30, 350, 60}},
      {"a negative right distance counts as 0", IDC_WRGN_RIGHT, "-5", {350, 30, 400, 60}},
      {"bottom 0", IDC_WRGN_BOTTOM, "0", {20, 270, 70, 300}},
      {"width 12.34 mm is 123 pixels from the left edge", IDC_WRGN_WIDTH, "12.34", {20, 30, 143, 60}},
      {"height 2 mm", IDC_WRGN_HEIGHT, "2", {20, 30, 70, 50}},
      {"a move past the edge is brought back inside", IDC_WRGN_LEFT, "39", {350, 30, 400, 60}},
      {"a size under 1 mm is undone", IDC_WRGN_WIDTH, "0.5", {20, 30, 70, 60}},
  };
  for (const auto& c : cases) {
    // Each case starts from the same 50 x 30 pixel region, as the previous one has moved or
    // resized it.
    gSelection.Layer = l.Slot;
    gSelection.Rect = TRect{20, 30, 70, 60};
    // A non-empty undo region, so that finding it empty afterwards proves that the call cleared
    // it.
    gUndo.SelRect = TRect{1, 1, 2, 2};
    const TRgnApplyResult r = Apply(c.id, c.text);
    EXPECT_EQ(gSelection.Rect, c.want) << c.name;
    EXPECT_TRUE(r.Rewrite.empty()) << c.name;
    // The old region can no longer be undone.
    EXPECT_EQ(gUndo.SelRect, TRect{}) << c.name;
  }
}

// Refused text leaves the region alone and hands back the current value with three decimals. The
// far distances come from the 400 x 300 picture: right is (400 - 70) x 0.1 = 33 mm, bottom (300 -
// 60) x 0.1 = 24 mm.
TEST_F(WRgnPanel, TextThatIsNoNumberShowsTheCurrentValueAgain) {
  TLayer& l = MakePicture();
  gSelection.Layer = l.Slot;
  gSelection.Rect = TRect{20, 30, 70, 60};
  const struct {
    int id;
    const char* rewrite;
  } cases[] = {{IDC_WRGN_LEFT, "2.000"},  {IDC_WRGN_TOP, "3.000"},    {IDC_WRGN_RIGHT, "33.000"},
               {IDC_WRGN_BOTTOM, "24.000"}, {IDC_WRGN_WIDTH, "5.000"}, {IDC_WRGN_HEIGHT, "3.000"}};
  for (const auto& c : cases) {
    const TRgnApplyResult r = Apply(c.id, "x");
    EXPECT_EQ(r.Rewrite, c.rewrite) << c.id;
    EXPECT_FALSE(r.Stored) << c.id;
    EXPECT_EQ(gSelection.Rect, (TRect{20, 30, 70, 60})) << c.id;
  }
}

// Values round to the nearest 0.1 mm, 1600 work units. 12.36 mm is 197760 units or 123.6 steps,
// which gives 124 x 1600 = 198400. Bottom 100 mm on the 600 mm long workpiece puts the lower edge
// at 500 mm, and the 20 mm height puts the upper one at 480.
TEST_F(WRgnPanel, OnTheWorkpieceValuesSnapToTheLayoutGrid) {
  MakePicture();
  const struct {
    const char* name;
    int id;
    const char* text;
    TRect want;
  } cases[] = {
      {"width 12.34 gives 12.3 mm from the left edge", IDC_WRGN_WIDTH, "12.34",
       {10 * kRgnMm, 10 * kRgnMm, 10 * kRgnMm + 196800, 30 * kRgnMm}},
      {"width 12.36 gives 12.4 mm", IDC_WRGN_WIDTH, "12.36", {10 * kRgnMm, 10 * kRgnMm, 10 * kRgnMm + 198400, 30 * kRgnMm}},
      {"left 5.04 gives 5.0 mm", IDC_WRGN_LEFT, "5.04", {80000, 10 * kRgnMm, 80000 + 40 * kRgnMm, 30 * kRgnMm}},
      {"bottom 100 mm", IDC_WRGN_BOTTOM, "100", {10 * kRgnMm, 480 * kRgnMm, 50 * kRgnMm, 500 * kRgnMm}},
  };
  for (const auto& c : cases) {
    WorkpieceRegion(TRect{10 * kRgnMm, 10 * kRgnMm, 50 * kRgnMm, 30 * kRgnMm});
    Apply(c.id, c.text);
    EXPECT_EQ(gSelection.Rect, c.want) << c.name;
  }
}

// The steps build on one another, so their order matters. At 2 : 1 a typed width of 60 sets the
// height to 30, and a typed height of 15 sets the width to 30.
TEST_F(WRgnPanel, TheProportionalStyleKeepsTheShape) {
  MakePicture();
  WorkpieceRegion(TRect{0, 0, 40 * kRgnMm, 20 * kRgnMm});
  gSelection.LockW = 2;
  gSelection.LockH = 1;
  SetRegionStyle(WRGN_PROPORTIONAL);
  Apply(IDC_WRGN_WIDTH, "60");
  EXPECT_EQ(gSelection.Rect, (TRect{0, 0, 60 * kRgnMm, 30 * kRgnMm}));
  Apply(IDC_WRGN_HEIGHT, "15");
  EXPECT_EQ(gSelection.Rect, (TRect{0, 0, 30 * kRgnMm, 15 * kRgnMm}));
  // A new proportion is imposed once forced, though the width typed is the same.
  ASSERT_TRUE(Apply(IDC_WRGN_PROP_W, "1").Stored);
  // Storing a new proportion does not reshape the region by itself.
  EXPECT_EQ(gSelection.Rect, (TRect{0, 0, 30 * kRgnMm, 15 * kRgnMm}));
  // The width is already 30 mm, so an unforced apply counts as no change and the 1 : 1 proportion
  // is not imposed.
  EXPECT_FALSE(Apply(IDC_WRGN_WIDTH, "30").Stored);
  // Forcing gets past the unchanged width. The height of 15 mm is kept and the width comes down to
  // match it, and the flag is cleared so that the next apply is an ordinary one.
  bool force = true;
  ApplyRegion(IDC_WRGN_WIDTH, "30", force);
  EXPECT_FALSE(force);
  EXPECT_EQ(gSelection.Rect, (TRect{0, 0, 15 * kRgnMm, 15 * kRgnMm}));
}

// On the 400 x 600 mm workpiece a 100 mm wide region gets its left edge at (400 - 100) / 2 = 150
// mm, and a 10 mm high one its top at (600 - 10) / 2 = 295 mm. A 440 mm region would start at a
// negative place, so it starts at 0 and keeps its width.
TEST_F(WRgnPanel, CentringPutsTheRegionInTheMiddleOrAtTheEdge) {
  MakePicture();
  const struct {
    const char* name;
    TRect region;
    bool across;
    TRect want;
  } cases[] = {
      {"across", {0, 0, 100 * kRgnMm, 10 * kRgnMm}, true, {150 * kRgnMm, 0, 250 * kRgnMm, 10 * kRgnMm}},
      {"along", {0, 0, 100 * kRgnMm, 10 * kRgnMm}, false, {0, 295 * kRgnMm, 100 * kRgnMm, 305 * kRgnMm}},
      {"wider than the workpiece: left at 0", {10 * kRgnMm, 0, 450 * kRgnMm, 10 * kRgnMm}, true,
       {0, 0, 440 * kRgnMm, 10 * kRgnMm}},
      {"no region: nothing", {}, true, {}},
  };
  for (const auto& c : cases) {
    WorkpieceRegion(c.region);
    CenterRegion(c.across);
    EXPECT_EQ(gSelection.Rect, c.want) << c.name;
  }
}

// The picture takes the workpiece's place here, in pixels: (400 - 100) / 2 = 150 across and (300 -
// 50) / 2 = 125 along. Each call moves one axis only, so the two add up.
TEST_F(WRgnPanel, CentringALayersRegionInItsPicture) {
  TLayer& l = MakePicture();
  gSelection.Layer = l.Slot;
  gSelection.Rect = TRect{0, 0, 100, 50};
  CenterRegion(true);
  CenterRegion(false);
  EXPECT_EQ(gSelection.Rect, (TRect{150, 125, 250, 175}));
}

TEST_F(WRgnPanel, TheValuesShowTheDistancesAndTheSize) {
  TLayer& l = MakePicture();
  // The corners are reversed, yet the texts must read as from an ordered region: left 1, right 400
  // - 41 = 359, bottom 600 - 22 = 578 mm.
  WorkpieceRegion(TRect{41 * kRgnMm, 22 * kRgnMm, 1 * kRgnMm, 2 * kRgnMm});
  TRgnTexts t = CurrentRgnTexts();
  EXPECT_EQ(t.Lengths, (std::array<std::string, 6>{"1.000", "2.000", "359.000", "578.000",
                                                   "40.000", "20.000"}));
  EXPECT_EQ(RegionTitle(), "Work region, workpiece, mm");
  XOptions.IsInches = 1;
  EXPECT_EQ(CurrentRgnTexts().Lengths[0], "0.0394");
  EXPECT_EQ(RegionTitle(), "Work region, workpiece, inch");
  XOptions.IsInches = 0;
  // A combined layer's region in cells counts in its finer working picture.
  l.Material.MtMode = MT_COMBINED;
  // With three working pixels of 0.1 mm to a cell side, cell 10 starts at 3 mm and the right
  // distance is (400 - 20) x 0.3 = 114 mm.
  l.Material.CombM = 3;
  gSelection.Layer = l.Slot;
  gSelection.Rect = TRect{10, 10, 20, 20};
  t = CurrentRgnTexts();
  EXPECT_EQ(t.Lengths, (std::array<std::string, 6>{"3.000", "3.000", "114.000", "84.000", "3.000",
                                                   "3.000"}));
  EXPECT_EQ(RegionTitle(), "Work region  image, mm");
  // Another layer's region, or none, empties the six edits; the proportion stays.
  gSelection.Layer = l.Slot + 1;
  t = CurrentRgnTexts();
  EXPECT_EQ(t.Lengths, (std::array<std::string, 6>{}));
  EXPECT_EQ(t.PropW, "1");
}

TEST_F(WRgnPanel, ALayerRegionOnACylinderCountsYInRotaryArcs) {
  TLayer& l = MakePicture();
  l.Material.CpStep = kRgnMm;  // 1 mm: 255 motor steps of pi / 3200 mm on a 1 mm cylinder
  XOptions.IsCylMode = 1;
  XOptions.YStepsRound = 3200;
  XOptions.CylDiam = 1;
  gSelection.Layer = l.Slot;
  gSelection.Rect = TRect{4, 4, 40, 40};
  const TRgnTexts t = CurrentRgnTexts();
  EXPECT_EQ(t.Lengths[0], "4.000");
  EXPECT_EQ(t.Lengths[1], "1.001");
}

TEST(WRgnEnabling, WhatTheStateAllows) {
  struct TCase {
    const char* name;
    TWRgnState s;
    TWRgnEnabling want;
  };
  // The states below are copies with a few fields changed, so a field set here carries over into
  // those built from it. The layout state, for one, keeps the empty region and the proportional
  // style of the state it copies.
  TWRgnState layers;  // a free layer view with a region of the shown layer
  layers.Free = true;
  layers.Layers = true;
  layers.RegionEmpty = false;
  layers.OwnerIsViewLayer = true;
  TWRgnState none = layers;  // no region, proportional style
  none.RegionEmpty = true;
  none.Proportional = true;
  TWRgnState busy = layers;
  busy.Free = false;
  TWRgnState other = layers;
  other.OwnerIsViewLayer = false;
  TWRgnState layout = none;
  layout.Layers = false;
  layout.Layout = true;
  layout.LayoutEditMode = true;
  TWRgnState transform = layout;
  transform.Transform = true;
  TWRgnState nothing = none;
  nothing.Layers = false;
  const TCase cases[] = {
      {"a region of the shown layer", layers, {true, true, true, true, true, false, false, false}},
      {"no region: the list, Max size and the proportion", none,
       {true, false, false, false, true, false, false, true}},
      {"a job runs", busy, {}},
      {"another layer's region", other, {true, false, false, true, true, false, false, false}},
      {"the layout view in edit mode", layout, {true, false, true, false, true, true, true, true}},
      {"transforming", transform, {false, false, true, false, false, false, true, false}},
      {"neither layers nor layout", nothing, {true, false, false, false, false, false, false, true}},
  };
  for (const TCase& c : cases) {
    // Fields are compared one by one so that a failure names both the case and the control.
    const TWRgnEnabling e = WRgnEnabling(c.s);
    EXPECT_EQ(e.Style, c.want.Style) << c.name;
    EXPECT_EQ(e.Lengths, c.want.Lengths) << c.name;
    EXPECT_EQ(e.StyleLabel, c.want.StyleLabel) << c.name;
    EXPECT_EQ(e.Destroy, c.want.Destroy) << c.name;
    EXPECT_EQ(e.MaxSize, c.want.MaxSize) << c.name;
    EXPECT_EQ(e.LayoutEdit, c.want.LayoutEdit) << c.name;
    EXPECT_EQ(e.LayoutEditShown, c.want.LayoutEditShown) << c.name;
    EXPECT_EQ(e.Proportion, c.want.Proportion) << c.name;
  }
}

// After a reset the selection counts as the workpiece's, so only the layout view flag decides
// between the first two results. With layer 3 as owner the edits snap in the layout view too.
TEST(WRgnEnabling, TheLengthEditsSnapExceptForAWorkpieceRegionInTheLayoutView) {
  ResetSelection();
  EXPECT_EQ(RgnEditOptions(true), NUMEDIT_STEP_KEYS);
  EXPECT_EQ(RgnEditOptions(false), NUMEDIT_STEP_KEYS | NUMEDIT_SNAP | NUMEDIT_LAYER_STEP);
  gSelection.Layer = 3;
  EXPECT_EQ(RgnEditOptions(true), NUMEDIT_STEP_KEYS | NUMEDIT_SNAP | NUMEDIT_LAYER_STEP);
  // There is no fixture here to put the global selection back for later tests.
  ResetSelection();
}

}  // namespace
