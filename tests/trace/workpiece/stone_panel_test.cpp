/*
 * Checks the workpiece panel in two halves: functions that turn values into texts, colours and
 * enabled controls, and actions that change a layer table and a document. For the actions, the
 * fixture lays one vector drawing at (10, 20) mm and builds the image frame from it. A test runs
 * an action, then reads the frame back through Place and Margins, which follow the current edit
 * grid. Calling Draw again starts over with another drawing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/frame/message_boxes.h"
#include "common/frame/panel_rules.h"
#include "common/options/options_record.h"
#include "common/units/units.h"
#include "document/doc/kwelt_doc.h"
#include "document/layer_test_env.h"
#include "document/layers/image_frame.h"
#include "support/scripted_ui.h"
#include "trace/workpiece/stone_panel_actions.h"
#include "trace/workpiece/stone_panel_values.h"

namespace {

constexpr int32_t kMm = FINE_PER_MM;
// Two letters for each anchor, found at twice its number, 0 to 8. The lone centre is padded with a
// space so that the pairs after it stay in step.
constexpr const char* kCodes = "LTLBRTRBC CTCLCBCR";

// ---- What the panel shows ----

TEST(StonePanelValues, ZeroPosTextIsTheAnchorsCodeMarkedAfterAnOffset) {
  struct TCase {
    int32_t Kind, Dx, Dy;
    const char* Text;
  };
  const TCase cases[] = {
      {ZP_LT, 0, 0, "LT"},   {ZP_CT, 0, 0, "CT"},    {ZP_C, 0, 0, "C "},  {ZP_CR, 0, 0, "CR"},
      {ZP_LT, 16000, 0, "LT+"}, {ZP_RB, 0, -1, "RB+"},
      // An anchor an old state file left out of range has no letters.
      {-1, 0, 0, ""},        {9, 0, 0, ""},          {-1, 5, 0, "+"},
  };
  for (const TCase& c : cases) {
    TStoneInfo s;
    s.ZeroKind = c.Kind;
    s.ZeroX = c.Dx;
    s.ZeroY = c.Dy;
    EXPECT_EQ(ZeroPosText(s, kCodes), c.Text) << c.Kind << " " << c.Dx << " " << c.Dy;
  }
  TStoneInfo s;
  s.ZeroKind = ZP_CR;
  // CR is the last pair and would need characters 16 and 17 of this two-letter string.
  EXPECT_EQ(ZeroPosText(s, "LT"), "") << "a short code string is never read past its end";
}

TEST(StonePanelValues, LengthsShowInMillimetresOrInches) {
  EXPECT_EQ(FormatStoneLength(100 * kMm, false), "100.0");
  EXPECT_EQ(FormatStoneLength(-5 * kMm / 2, false), "-2.5");
  // One inch is 25.4 * 16000 = 406400 fine units. A single length shows three decimals in inches,
  // the shape text two: 600 mm / 25.4 = 23.622 shows as 23.62.
  EXPECT_EQ(FormatStoneLength(406400, true), "1.000");
  TStoneInfo s;
  EXPECT_EQ(StoneShapeText(s, "Rectangle", false), " Rectangle 400.0 x 600.0");
  s.Width = 406400 * 2;
  EXPECT_EQ(StoneShapeText(s, "Ellipse", true), " Ellipse 2.00 x 23.62");
  EXPECT_EQ(StoneKindNameId(STONE_RECT), 430);
  EXPECT_EQ(StoneKindNameId(STONE_ELLIPSE), 432);
  EXPECT_EQ(StoneKindNameId(STONE_CONTOUR), 434);
}

TEST(StonePanelValues, TypedLengthsAreMillimetresOrInchesTimes25_4) {
  double mm = 0;
  ASSERT_TRUE(ParseStoneLength("12.5", false, mm));
  EXPECT_DOUBLE_EQ(mm, 12.5);
  ASSERT_TRUE(ParseStoneLength("1", true, mm));
  EXPECT_DOUBLE_EQ(mm, 25.4);
  for (const char* bad : {"", "abc", "-", " "}) EXPECT_FALSE(ParseStoneLength(bad, false, mm)) << bad;
}

TEST(StonePanelValues, CrossCheckColourTurnsOrangeRedWhenThePictureLeavesTheWorkpiece) {
  EXPECT_EQ(StoneCrossColor(0, false), 0xFF90EE90u);
  EXPECT_EQ(StoneCrossColor(1, false), 0xFFFF4500u);
  EXPECT_EQ(StoneCrossColor(40, false), 0xFFFF4500u);
  // Wholly off the workpiece, or covering all of it: nothing crosses, yet it is not inside.
  EXPECT_EQ(StoneCrossColor(0, true), 0xFFFF4500u);
}

TEST(StonePanelValues, EnablingFollowsWorkFramesTransformAndPicture) {
  // While busy, only the cross check stays usable. Without a picture, manual mode still gives the
  // top left group back. A pending transform enables apply and blocks the cross check; it blocks
  // the shape too unless all is set, as the last two rows show.
  struct TCase {
    TStonePanelState S;
    TStonePanelEnabling E;
  };
  //                  busy  transf all    image  manual    shape apply size   topleft place  cross
  const TCase cases[] = {
      {{false, false, false, true, false}, {true, false, true, true, true, true}},
      {{false, false, false, false, false}, {true, false, false, false, false, true}},
      {{false, false, false, false, true}, {true, false, false, true, false, true}},
      {{true, false, false, true, true}, {false, false, false, false, false, true}},
      {{false, true, false, true, false}, {false, true, true, true, true, false}},
      {{false, true, true, true, false}, {true, true, true, true, true, false}},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(StonePanelEnabling(cases[i].S), cases[i].E) << "case " << i;
}

// ---- What the panel does: a 100 x 50 mm drawing on the default 400 x 600 mm workpiece ----

class StonePanelActions : public TLayerTableTest {
 protected:
  void SetUp() override {
    TLayerTableTest::SetUp();
    SavedStep = gVecEditStep;
    // The step and the inch option are globals that the inch test changes, so each test sets them
    // anew before the frame is built.
    gVecEditStep = VEC_EDIT_STEP_MM;
    XOptions.IsInches = 0;
    InitUndoSlotNames();
    gDoc = &Doc;
    Layer = &gLayers->GetLyr(AddLayers(1, LF_VECTOR)[0]);
    gLayers->SetCurLyr(gLayers->GetLyrPos(Layer->Slot), true);
    Draw(100, 50, 10 * kMm, 20 * kMm);
  }
  void TearDown() override {
    // Doc is a member and dies after this, so the global must let go of it.
    gDoc = nullptr;
    gVecEditStep = SavedStep;
    TLayerTableTest::TearDown();
  }
  // The drawing w x h mm at (x, y), and the image frame made of it.
  void Draw(int wMm, int hMm, int32_t x, int32_t y) {
    // VecW and VecH are in micrometres, X and Y in fine units.
    Layer->VecW = static_cast<float>(wMm * 1000);
    Layer->VecH = static_cast<float>(hMm * 1000);
    Layer->X = x;
    Layer->Y = y;
    // Leaving transform mode first drops a scaling that an earlier action left pending, so the
    // frame is made from the new drawing alone.
    gLayers->SetTransformMode(false);
    gLayers->SetImgFrameLyrs();
  }
  TImgPlace Place() const { return GetImgPlace(*gLayers, gVecEditStep); }
  TStoneMargins Margins() const { return GetStoneMargins(Place(), Doc.Stone); }

  CKweltDoc Doc;
  TScriptedUi Ui;
  TLayer* Layer = nullptr;
  int SavedStep = 0;
};

TEST_F(StonePanelActions, PlaceAndMarginsFollowTheFrame) {
  EXPECT_EQ(Place(), (TImgPlace{10 * kMm, 20 * kMm, 100 * kMm, 50 * kMm}));
  // In the order top, left, right, bottom: right is 400 - 10 - 100 = 290 and bottom is 600 - 20 -
  // 50 = 530.
  EXPECT_EQ(Margins(), (TStoneMargins{20 * kMm, 10 * kMm, 290 * kMm, 530 * kMm}));
  // A pending scaling counts, its size truncated to whole grid steps.
  gLayers->IsTransform = 1;
  gLayers->TransformScale = 1.00001;
  EXPECT_EQ(Place().W, 100 * kMm) << "100.001 mm truncates to the 0.1 mm grid";
  gLayers->TransformScale = 1.5;
  EXPECT_EQ(Place().H, 75 * kMm);
}

TEST_F(StonePanelActions, MaxSizeFillsTheWorkpieceByTheLeadingSide) {
  StoneMaxSize();
  // The smaller ratio wins, so the picture stays inside: 400 / 100 = 4 against 600 / 50 = 12. For
  // the tall picture below it is 600 / 300 = 2 against 4.
  EXPECT_EQ(Place(), (TImgPlace{0, 0, 400 * kMm, 200 * kMm}));
  EXPECT_TRUE(gLayers->IsTransform);
  EXPECT_DOUBLE_EQ(gLayers->TransformScale, 4.0);

  // A tall picture: the height leads.
  Draw(100, 300, 0, 0);
  StoneMaxSize();
  EXPECT_EQ(Place(), (TImgPlace{0, 0, 200 * kMm, 600 * kMm}));

  // Already as wide as the workpiece: nothing happens.
  Draw(400, 100, 0, 5 * kMm);
  StoneMaxSize();
  EXPECT_FALSE(gLayers->IsTransform);
  EXPECT_EQ(Place(), (TImgPlace{0, 5 * kMm, 400 * kMm, 100 * kMm}));
}

TEST_F(StonePanelActions, SizeEditsScaleOnlyBeyondOneGridStep) {
  EXPECT_FALSE(ApplyStoneEdit(STONE_ID_WIDTH, "100.05", false));
  EXPECT_FALSE(gLayers->IsTransform);
  EXPECT_EQ(Place().W, 100 * kMm);

  EXPECT_TRUE(ApplyStoneEdit(STONE_ID_WIDTH, "200", false));
  EXPECT_TRUE(gLayers->IsTransform);
  EXPECT_EQ(Place(), (TImgPlace{10 * kMm, 20 * kMm, 200 * kMm, 100 * kMm}));

  // The other side follows the 2 to 1 proportions, so 25 high gives 50 wide. Below, 0 is raised to
  // 1 mm high and the width becomes 2 mm.
  EXPECT_TRUE(ApplyStoneEdit(STONE_ID_HEIGHT, "25", false));
  EXPECT_EQ(Place(), (TImgPlace{10 * kMm, 20 * kMm, 50 * kMm, 25 * kMm}));

  // Sizes are kept to 1 .. 2500 mm.
  EXPECT_TRUE(ApplyStoneEdit(STONE_ID_HEIGHT, "0", false));
  EXPECT_EQ(Place().H, 1 * kMm);
  EXPECT_EQ(Place().W, 2 * kMm);
  // No number: nothing changes, the panel shows its values again.
  Panels.PanelUpdates.clear();
  EXPECT_FALSE(ApplyStoneEdit(STONE_ID_WIDTH, "wide", false));
  EXPECT_EQ(Place().W, 2 * kMm);
  ASSERT_FALSE(Panels.PanelUpdates.empty());
  EXPECT_EQ(Panels.PanelUpdates.back(), (std::pair<int, uint32_t>{PANEL_STONE, PANEL_ALL}));
}

TEST_F(StonePanelActions, OneInchTypedInInchModeIsOneInchOnTheInchGrid) {
  XOptions.IsInches = 1;
  gVecEditStep = VEC_EDIT_STEP_INCH;
  gLayers->SetImgFrameLyrs();
  EXPECT_TRUE(ApplyStoneEdit(STONE_ID_WIDTH, "1", false));
  EXPECT_EQ(FormatStoneLength(Place().W, true), "1.000");
}

TEST_F(StonePanelActions, MarginEditsMoveTheFrame) {
  struct TCase {
    int Id;
    const char* Text;
    int32_t X, Y;
  };
  // A right or bottom margin is turned into a position: 0 on the right gives x = 400 - 100 = 300,
  // and 0 at the bottom gives y = 600 - 50 = 550.
  const TCase cases[] = {
      {STONE_ID_LEFT, "30", 30 * kMm, 20 * kMm},
      {STONE_ID_TOP, "-5", 10 * kMm, -5 * kMm},
      {STONE_ID_RIGHT, "290", 10 * kMm, 20 * kMm},  // where it is: nothing to do
      {STONE_ID_RIGHT, "0", 300 * kMm, 20 * kMm},
      {STONE_ID_BOTTOM, "0", 10 * kMm, 550 * kMm},
  };
  for (const TCase& c : cases) {
    Draw(100, 50, 10 * kMm, 20 * kMm);
    ApplyStoneEdit(c.Id, c.Text, false);
    EXPECT_EQ(Place().X, c.X) << c.Id << " " << c.Text;
    EXPECT_EQ(Place().Y, c.Y) << c.Id << " " << c.Text;
    EXPECT_EQ(Layer->X, c.X);
  }
}

TEST_F(StonePanelActions, ManualModeEditsTheZeroPointAndNeverMovesThePicture) {
  EXPECT_TRUE(ApplyStoneEdit(STONE_ID_LEFT, "5", true));
  EXPECT_TRUE(ApplyStoneEdit(STONE_ID_TOP, "-2.5", true));
  EXPECT_EQ(Doc.Stone.ZeroX, 5 * kMm);
  EXPECT_EQ(Doc.Stone.ZeroY, -5 * kMm / 2);
  ApplyStoneEdit(STONE_ID_RIGHT, "0", true);
  ApplyStoneEdit(STONE_ID_BOTTOM, "0", true);
  EXPECT_EQ(Place().X, 10 * kMm);
  EXPECT_EQ(Place().Y, 20 * kMm);
  EXPECT_EQ(ZeroPosText(Doc.Stone, kCodes), "LT+");
  // Offsets are kept within the work field.
  ApplyStoneEdit(STONE_ID_LEFT, "1e9", true);
  // The typed 1e9 mm is cut to 40000000 fine units, which is 2500 mm at 16000 to the millimetre.
  EXPECT_EQ(Doc.Stone.ZeroX, 40000000);
}

TEST_F(StonePanelActions, CentringAndTopLeft) {
  StoneCenter(true);
  // True centres across, (400 - 100) / 2 = 150, and false centres down, (600 - 50) / 2 = 275.
  EXPECT_EQ(Place().X, 150 * kMm);
  StoneCenter(false);
  EXPECT_EQ(Place().Y, 275 * kMm);
  StoneImageTopLeft();
  EXPECT_EQ(Place().X, 0);
  EXPECT_EQ(Place().Y, 0);

  // Wider than the workpiece: the left margin turns negative.
  Draw(500, 50, 0, 0);
  StoneCenter(true);
  EXPECT_EQ(Margins().Left, -50 * kMm);

  // Within one grid step of the centre: nothing moves.
  Draw(100, 50, 150 * kMm + 1600, 0);
  StoneCenter(true);
  // The 1600 units are 0.1 mm, exactly one grid step, which still counts as centred.
  EXPECT_EQ(Place().X, 150 * kMm + 1600);
}

TEST_F(StonePanelActions, LockedLayersRefuseEveryMove) {
  gLayers->LockedMask = 1u << Layer->Slot;
  Ui.Answer(IDOK);
  StoneMaxSize();
  Ui.Answer(IDOK);
  StoneImageTopLeft();
  Ui.Answer(IDOK);
  EXPECT_FALSE(ApplyStoneEdit(STONE_ID_LEFT, "50", false));
  ASSERT_EQ(Ui.Shown().size(), 3u);
  for (const auto& shown : Ui.Shown()) EXPECT_EQ(shown.Caption, "Warning");
  EXPECT_EQ(Place(), (TImgPlace{10 * kMm, 20 * kMm, 100 * kMm, 50 * kMm}));
  // The edit that asked has the focus again, the panel at rest.
  EXPECT_EQ(Panels.Focused, std::vector<int>{STONE_ID_LEFT});
  // Only the edit adds entries here: busy goes on and off once, while the two button actions
  // before it leave none.
  EXPECT_EQ(Panels.BusyChanges, (std::vector<bool>{true, false}));
}

TEST_F(StonePanelActions, AnchorMenuSetsTheAnchorAndClearsTheOffsets) {
  Doc.Stone.ZeroX = 3 * kMm;
  // The menu counts from 1 and the anchors from 0, so 6 picks the anchor numbered 5, while 0 and
  // 10 are refused without a change.
  EXPECT_TRUE(SetStoneZeroPos(6));
  EXPECT_EQ(Doc.Stone.ZeroKind, ZP_CT);
  EXPECT_EQ(Doc.Stone.ZeroX, 0);
  EXPECT_EQ(ZeroPosText(Doc.Stone, kCodes), "CT");
  EXPECT_FALSE(SetStoneZeroPos(0));
  EXPECT_FALSE(SetStoneZeroPos(10));
  EXPECT_EQ(Doc.Stone.ZeroKind, ZP_CT);
}

TEST_F(StonePanelActions, SizingKeepsBothSidesWithinTheirLimits) {
  gLayers->SetTransformMode(true);
  // The last argument tells which size leads: true takes the width, false the height. The other
  // follows from 2 to 1, so 3 mm wide gives 1.5 mm high.
  PlaceImgFrame(0, 0, 3 * kMm, 0, true);
  EXPECT_EQ(Place().H, 1 * kMm + kMm / 2) << "proportional";
  // One unit wide would be half a unit high, so the height is lifted to its least size.
  PlaceImgFrame(0, 0, 1, 0, true);
  EXPECT_EQ(Place().H, 1 * kMm) << "the shorter side is at least 1 mm";
  // A height of 40000000 would need a width of 80000000, twice the limit, so here the width's
  // limit decides the size.
  PlaceImgFrame(0, 0, 0, 40000000, false);
  EXPECT_LE(Place().W, 40000000) << "the longer side stays within the work field";
  EXPECT_LE(Place().X + Place().W, 40000000);
}

}  // namespace
