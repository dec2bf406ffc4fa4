// The contour move dialog's rules without its window: the contour's time and length, the
// choices with their menus, labels and enabling by work mode, the rebuild through the Frames
// panel, Forward without a contour, Cancel, and the contour tip the command block carries.

#include <gtest/gtest.h>

#include <climits>
#include <mutex>
#include <string>
#include <vector>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "document/doc/kwelt_doc.h"
#include "document/work_layer_test_env.h"
#include "link/exchange/mx_cmd_block_build.h"
#include "link/wire/mx_cmd_block.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_thread.h"
#include "support/scripted_ui.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/cstart/contour_tip.h"
#include "work/cstart/start_contour_actions.h"
#include "work/cstart/start_contour_choices.h"
#include "work/frames/frame_contour.h"
#include "work/frames/frame_panel.h"
#include "work/moves/start_work.h"

namespace {

const char* const kTextHead =
    "The machine is ready to move along image contour to check borders.\n"
    "Use arrow keys on the remote or in the \"Frames\" to pause and change direction.\n";

// Sets the contour options each test starts from: milling tip offset off, visible layers, 1600
// steps on both axes. A test then changes only what it is about.
class StartContourTest : public TWorkLayerTest {
 protected:
  void SetUp() override {
    TWorkLayerTest::SetUp();
    XOptions.IsLaserEngrave = 0;
    XOptions.IsLaserScan = 0;
    XOptions.ContLyrs = CONT_LYRS_VISIBLE;
    XOptions.ContType = 0;
    XOptions.IsContNoAccel = 0;
    XOptions.MillContTipOfs = 0;
    XOptions.StepX = XOptions.StepY = 1600;
    XOptions.VContour = 1200;
    // The global points into this fixture, so TearDown clears it before Doc is destroyed.
    gDoc = &Doc;
  }
  void TearDown() override {
    gDoc = nullptr;
    TWorkLayerTest::TearDown();
  }
  // Time and length are written together under the frame set's lock, which is released on return,
  // before a test asks for the text.
  static void SetContour(int32_t timeMs, double lengthMm) {
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.ContTimeMs = timeMs;
    gFrameSet.ContLenMm = lengthMm;
  }

  CKweltDoc Doc;
  // Answers are queued here before the call that asks, and the message boxes shown are recorded
  // for the checks.
  TScriptedUi Ui;
};

// Time is cut to whole seconds and length is rounded: 125500 ms is 125 s, so 2 min 5 sec, and
// 59999 ms stays at 59 sec. Halves go up, 1234.5 to 1235. Minutes are not carried into hours, so
// 3600000 ms reads 60 min.
TEST_F(StartContourTest, TheTextGivesWholeMinutesSecondsAndTheRoundedLength) {
  struct TCase {
    int TimeMs;
    double LengthMm;
    const char* Tail;
  };
  const TCase cases[] = {
      {125500, 99.5, "Total time to move along is 2 min 5 sec. Contour length is 100 mm."},
      {59999, 0.49, "Total time to move along is 0 min 59 sec. Contour length is 0 mm."},
      {3600000, 1234.5, "Total time to move along is 60 min 0 sec. Contour length is 1235 mm."},
      {0, 0, "Total time to move along is 0 min 0 sec. Contour length is 0 mm."},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(ContourMoveText(c.TimeMs, c.LengthMm), std::string(kTextHead) + c.Tail) << c.TimeMs;
    // The same numbers go through the frame set, so the text for the current contour must match
    // the one made from plain arguments.
    SetContour(c.TimeMs, c.LengthMm);
    EXPECT_EQ(CurrentContourMoveText(), std::string(kTextHead) + c.Tail) << c.TimeMs;
  }
}

// SetUp chose the visible layers. With no layer to follow, opening the dialog has to replace that
// stored choice, not just grey it, or the rebuild would look for layers that do not exist.
TEST_F(StartContourTest, AnEmptyLayerTableOpensOnTheWorkpieceContourWithAllElseGreyed) {
  ASSERT_FALSE(HasContourLayers());
  InitStartContour();
  EXPECT_EQ(XOptions.ContLyrs, CONT_LYRS_WPIECE);
  EXPECT_EQ(ContourChoiceLabel(CONT_BTN_LAYERS), " WPiece contour");
  const TContourMenu layers = ContourChoiceMenu(CONT_BTN_LAYERS);
  EXPECT_EQ(layers.Items, (std::vector<std::string>{"Visible", "Current", "All", "Selected",
                                                    "WPiece contour"}));
  EXPECT_EQ(layers.Enabled, (std::vector<bool>{false, false, false, false, true}));
  EXPECT_EQ(layers.Checked, CONT_LYRS_WPIECE);
  // The expected list takes its size from the menu itself, so the check holds for any number of
  // items: none may be enabled.
  for (int button : {CONT_BTN_ACCEL, CONT_BTN_TYPE, CONT_BTN_TIP}) {
    const TContourMenu menu = ContourChoiceMenu(button);
    EXPECT_EQ(menu.Enabled, std::vector<bool>(menu.Items.size(), false)) << button;
  }
}

// One layer is enough to keep the stored choice and to enable all five items, whether or not a
// layer is selected.
TEST_F(StartContourTest, WithLayersTheChoiceStaysAndEveryItemCanBePicked) {
  AddRasterLayer();
  XOptions.ContLyrs = CONT_LYRS_SELECTED;
  InitStartContour();
  EXPECT_EQ(XOptions.ContLyrs, CONT_LYRS_SELECTED);
  const TContourMenu menu = ContourChoiceMenu(CONT_BTN_LAYERS);
  EXPECT_EQ(menu.Enabled, std::vector<bool>(5, true));
  EXPECT_EQ(menu.Checked, CONT_LYRS_SELECTED);
}

// The last flag is set in all four modes. Relief scanning gets the same buttons as laser engraving
// although its laser option is 0, so the mode has to be looked at as well as the option.
TEST_F(StartContourTest, TheWorkModeChoosesWhichButtonsChange) {
  struct TCase {
    const char* What;
    int Mode;
    int Laser;
    TContourButtons Want;
  };
  const TCase cases[] = {
      {"milling: only Move by and Layers", MD_MILL, 0, {false, false, true, true}},
      {"impact engraving: no acceleration", MD_ENGRAVE, 0, {false, true, false, true}},
      {"laser engraving", MD_ENGRAVE, 1, {true, true, false, true}},
      {"relief scanning", MD_SURF, 0, {true, true, false, true}},
  };
  for (const TCase& c : cases) {
    XOptions.Mode = c.Mode;
    XOptions.IsLaserEngrave = c.Laser;
    EXPECT_EQ(ContourButtonsEnabled(), c.Want) << c.What;
  }
}

// The stored tip offset counts only in milling: laser engraving gives 1 with an offset of 0,
// impact engraving and relief scanning give 0 with an offset of 1. The fitted sensor does not
// change the flag, only the label: the two sensor cases in milling differ in IsLaserScan alone.
TEST_F(StartContourTest, TheContourTipFollowsTheModeAndTheLabelsTheSensorFitted) {
  struct TCase {
    const char* What;
    int Mode;
    int Laser;
    int LaserScan;
    int TipOfs;
    int Want;
    const char* Label;
  };
  const TCase cases[] = {
      {"milling by the tool tip", MD_MILL, 0, 0, 0, 0, " tool tip"},
      {"milling by the level sensor", MD_MILL, 0, 0, 1, 1, " level sensor tip"},
      {"milling by the laser sensor", MD_MILL, 0, 1, 1, 1, " laser sensor beam"},
      {"laser engraving: the sensor, whatever was chosen", MD_ENGRAVE, 1, 1, 0, 1,
       " laser sensor beam"},
      {"impact engraving: the tool tip", MD_ENGRAVE, 0, 0, 1, 0, " tool tip"},
      {"relief scanning: the tool tip", MD_SURF, 1, 1, 1, 0, " tool tip"},
  };
  for (const TCase& c : cases) {
    XOptions.Mode = c.Mode;
    XOptions.IsLaserEngrave = c.Laser;
    XOptions.IsLaserScan = c.LaserScan;
    XOptions.MillContTipOfs = c.TipOfs;
    EXPECT_EQ(GetMachineOptFlag(), c.Want) << c.What;
    EXPECT_EQ(ContourChoiceLabel(CONT_BTN_TIP), c.Label) << c.What;
  }
}

// The result tells the caller whether the contour is out of date. The type has the items 0 and 1,
// so with 0 stored the picks 0, -1 and 2 return false and leave the option as it was.
TEST_F(StartContourTest, APickIsStoredAtOnceAndOnlyAChangeAsksForARebuild) {
  XOptions.ContType = 0;
  EXPECT_FALSE(StoreContourChoice(CONT_BTN_TYPE, 0)) << "the same item again";
  EXPECT_FALSE(StoreContourChoice(CONT_BTN_TYPE, -1)) << "nothing picked";
  EXPECT_FALSE(StoreContourChoice(CONT_BTN_TYPE, 2)) << "no such item";
  EXPECT_EQ(XOptions.ContType, 0);
  EXPECT_TRUE(StoreContourChoice(CONT_BTN_TYPE, 1));
  EXPECT_EQ(XOptions.ContType, 1);
  EXPECT_EQ(ContourChoiceLabel(CONT_BTN_TYPE), " Fast");
  EXPECT_TRUE(StoreContourChoice(CONT_BTN_ACCEL, 1));
  EXPECT_EQ(ContourChoiceLabel(CONT_BTN_ACCEL), " no acceleration");
  EXPECT_TRUE(StoreContourChoice(CONT_BTN_TIP, 1));
  EXPECT_EQ(XOptions.MillContTipOfs, 1);
  EXPECT_TRUE(StoreContourChoice(CONT_BTN_LAYERS, CONT_LYRS_WPIECE));
  EXPECT_EQ(XOptions.ContLyrs, CONT_LYRS_WPIECE);
}

// No TFramePanel exists in this test, and the workpiece contour is chosen so that missing layers
// cannot be the cause of the failure.
TEST_F(StartContourTest, WithoutAFramesPanelTheRebuildFails) {
  XOptions.ContLyrs = CONT_LYRS_WPIECE;
  EXPECT_EQ(RebuildStartContour(), TContourRebuild::Failed);
}

TEST_F(StartContourTest, TheRebuildMakesTheContourOfTheChoiceThroughThePanel) {
  // Handed to no call: that it exists during the test is what lets the rebuild work, in contrast
  // to the test above.
  TFramePanel panel;
  // The move along the contour shows the layout view.
  Frame->LayoutView = true;
  XOptions.ContLyrs = CONT_LYRS_WPIECE;
  ASSERT_EQ(RebuildStartContour(), TContourRebuild::Rebuilt);
  EXPECT_TRUE(panel.State.IsWpContour);
  // The frames land in the global frame set, from which the text below takes its length: 2 × (400
  // + 600) = 2000 mm.
  EXPECT_TRUE(gFrameSet.HasFrames(TR_CONT));
  // The 400 x 600 mm workpiece.
  EXPECT_NE(CurrentContourMoveText().find("Contour length is 2000 mm."), std::string::npos)
      << CurrentContourMoveText();
  EXPECT_TRUE(Ui.Shown().empty());

  // No layer qualifies (the only one is hidden): the operator is told and the dialog stays for
  // another choice.
  gLayers->GetLyr(AddVecLayer()).Flags &= ~LF_VISIBLE;
  XOptions.ContLyrs = CONT_LYRS_VISIBLE;
  // Queued before the rebuild, because the message box asks for its answer during that call.
  Ui.Answer(IDOK);
  EXPECT_EQ(RebuildStartContour(), TContourRebuild::NoLayers);
  // The workpiece flag set by the first rebuild must be gone even though this one made no contour.
  EXPECT_FALSE(panel.State.IsWpContour);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, LoadStr(1232));
}

TEST_F(StartContourTest, ForwardWithoutContourFramesIsRefusedWith765) {
  Ui.Answer(IDOK);
  EXPECT_FALSE(CanStartContourMove());
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Trajectory calculation cancelled");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Error");
  // Building the contour is the only thing changed between the two calls, so the frames decide
  // whether the move may start.
  ASSERT_NE(BuildContourTrace(true, nullptr), 0);
  EXPECT_TRUE(CanStartContourMove());
  // Still the one box from the refusal: the permitted start shows nothing.
  EXPECT_EQ(Ui.Shown().size(), 1u);
}

// Opening copies the end position of the last machine command into the expected start position,
// axis by axis; cancelling puts INT_MAX in the X entry, the one checked here.
TEST_F(StartContourTest, TheMachinePositionIsFixedOnOpeningAndClearedByCancel) {
  TMxState& s = gWorkThread.Results.MCmdEndCoords.State;
  s.X = 700;
  s.Y = 800;
  s.Z = 90;
  InitStartContour();
  EXPECT_EQ(gWorkThread.Command.ExpectedStartPos[0], 700);
  EXPECT_EQ(gWorkThread.Command.ExpectedStartPos[1], 800);
  EXPECT_EQ(gWorkThread.Command.ExpectedStartPos[2], 90);
  CancelStartContour();
  EXPECT_EQ(gWorkThread.Command.ExpectedStartPos[0], INT_MAX);
}

// The state is global and outlives the test, so it is set back to false at the end; otherwise a
// later test would find the dialog open.
TEST_F(StartContourTest, TheOpenDialogIsKnownUntilItGoes) {
  EXPECT_FALSE(IsStartContourDlgOpen());
  SetStartContourDlgOpen(true);
  EXPECT_TRUE(IsStartContourDlgOpen());
  SetStartContourDlgOpen(false);
  EXPECT_FALSE(IsStartContourDlgOpen());
}

// The tip must reach the command by two ways that agree: a field of the task, set by StartWork,
// and a bit in the command's flags. Milling follows the stored offset, laser engraving sets the
// sensor despite an offset of 0, and impact engraving leaves it out despite 1.
TEST_F(StartContourTest, AContourCommandCarriesTheSensorFlagOfTheTipInEffect) {
  struct TCase {
    const char* What;
    int Mode;
    int Laser;
    int TipOfs;
    bool Sensor;
  };
  const TCase cases[] = {
      {"milling by the sensor", MD_MILL, 0, 1, true},
      {"milling by the tool tip", MD_MILL, 0, 0, false},
      {"laser engraving", MD_ENGRAVE, 1, 0, true},
      {"impact engraving", MD_ENGRAVE, 0, 1, false},
  };
  for (const TCase& c : cases) {
    XOptions.Mode = c.Mode;
    XOptions.IsLaserEngrave = c.Laser;
    XOptions.MillContTipOfs = c.TipOfs;
    // Marks the command as a contour move, which has to be in place before StartWork looks at it.
    gWorkThread.Command.TaskTraceId = TR_CONT;
    // Without the contour's frames the start ends, but the command's fields are set first.
    StartWork(MCMD_VECTOR);
    EXPECT_EQ(gWorkThread.Task.IsContourSensor, c.Sensor) << c.What;
    // Set again, so that the flags are asked for a contour whatever StartWork left in the field
    // when it ended.
    gWorkThread.Command.TaskTraceId = TR_CONT;
    EXPECT_EQ((GetMCmdFlags(gWorkThread, MCMD_VECTOR) & MC_CONTOUR_SENSOR) != 0, c.Sensor)
        << c.What;
  }
}

}  // namespace
