// The input-contour mode without its window: the machine's events becoming points, the save
// question before the mode ends, the saved file as the workpiece border, the mode's beginning
// and end with its panel, and the record's life while its command runs.

#include "work/icont/icont_mode.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <memory>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "document/doc/kwelt_doc.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_thread.h"
#include "support/fake_layout_view_frame.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "trace/icont/icont_record.h"
#include "trace/workpiece/stone_contour.h"
#include "work/icont/contour_mode.h"
#include "work/icont/fake_icont_frame.h"
#include "work/icont/icont_progress.h"
#include "work/icont/icont_save.h"
#include "work/recording_work_frame.h"

namespace {

constexpr int kMsgTooFewPoints = 1178;
// With the step sizes set in SetUp both lie 100 mm from the machine's origin: 1000 steps of 100 µm
// and 2000 steps of 50 µm.
constexpr int32_t kZeroX = 1000, kZeroY = 2000;  // steps

// Runs the mode against fakes, with a real record and document. The two axes have different step
// sizes, so a conversion that takes the wrong axis gives a wrong number in the checks.
class IContModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    XOptions.Mode = MD_ENGRAVE;
    XOptions.StepX = 1600;  // 100 µm a step
    XOptions.StepY = 800;   // 50 µm a step
    XOptions.HStep = 0;
    XOptions.IsSetIContAsWorkpiece = 1;
    XOptions.IsShiftToWpzLT = 1;
    XOptions.IsCylMode = 0;
    gWorkThread.Reset();
    Work.SetWPZ({kZeroX, kZeroY, 0});
    gDoc = Doc.get();
  }
  void TearDown() override {
    gICont.reset();
    // The remembered file outlives the record, so it is dropped here; otherwise the next test
    // could find a contour file it never saved.
    ForgetIContFile();
    gDoc = nullptr;
    gWorkThread.Reset();
  }

  // The mode as its start leaves it: the record and the panel, no points.
  void BeginMode() {
    // The record is made by hand before the panel is shown, which leaves out the checks and view
    // changes of SetInputContourMode. Showing the panel also clears the fake's HasPoints and the
    // remembered file.
    gICont = std::make_unique<TICont>();
    ASSERT_TRUE(Frame.ShowIContPanel(true));
  }
  // Points in µm from the workpiece zero point, as the panel holds them after the machine's adds.
  void TakePoints(const std::vector<Txy>& points) {
    for (const Txy& p : points) AddIContPoint(*gICont, p.x, p.y);
    UpdateIContPanel();
  }
  std::string File(const std::string& name) const { return Home.File(name); }

  TTempHome Home;
  TOptionsGuard Options;
  // Main stands before LayoutView because LayoutView is built from it. Doc is a member too, so it
  // is still alive when TearDown clears gDoc.
  TFakeMainFrame Main;
  TFakeLayoutViewFrame LayoutView{Main};
  TRecordingWorkFrame Work;
  TFakeIContFrame Frame;
  std::unique_ptr<CKweltDoc> Doc = std::make_unique<CKweltDoc>();
};

// A frame that does not switch the layout view on keeps the mode from beginning.
TEST_F(IContModeTest, PrepareFailsWhenTheLayoutViewStaysOff) {
  TNullDocFrameServices refusing;
  // Replaces the working fake for the rest of this scope, so the request for the layout view has
  // no effect and Main.LayoutView stays false.
  TInstalledSeam<IDocFrameServices> installed{gDocFrameServices, &refusing};
  EXPECT_EQ(PrepareForContourMode(), 0);
  EXPECT_FALSE(Main.LayoutView);
}

// ---- Events from the machine ----

TEST_F(IContModeTest, EventsQueuedBeforeThePollsAreTakenOldestFirstOnePerPoll) {
  BeginMode();
  TICont& c = *gICont;
  // Added 500 µm right of the zero point, then 1000 µm further and 250 µm down, then deleted.
  PushIContHeadPos(c, {C_IPT_ADD, kZeroX + 5, kZeroY});
  PushIContHeadPos(c, {C_IPT_ADD, kZeroX + 15, kZeroY + 5});
  // The position 7, 8 is nowhere near the points, yet the second one goes: the position sent with
  // a delete does not choose the point.
  PushIContHeadPos(c, {C_IPT_DEL, 7, 8});

  // The first add becomes the origin and is itself stored as 0, 0: 5 steps of 100 µm give OrgX
  // 500. The second lies 15 steps right and 5 down, so 1500 - 500 = 1000 and 5 x 50 = 250.
  UpdateProcessInfo_ICont();
  EXPECT_EQ(c.Points, (std::vector<Txy>{{0, 0}}));
  EXPECT_EQ(c.OrgX, 500);
  EXPECT_EQ(c.OrgY, 0);
  EXPECT_EQ(c.NPointsPub, 1);
  EXPECT_EQ(c.NEvents, 2);
  EXPECT_TRUE(Frame.HasPoints);

  UpdateProcessInfo_ICont();
  EXPECT_EQ(c.Points, (std::vector<Txy>{{0, 0}, {1000, 250}}));
  EXPECT_EQ(c.NPointsPub, 2);
  EXPECT_EQ(c.Width, 1000);
  EXPECT_EQ(c.Height, 250);

  UpdateProcessInfo_ICont();
  EXPECT_EQ(c.Points, (std::vector<Txy>{{0, 0}}));
  EXPECT_EQ(c.NPointsPub, 1);
  EXPECT_EQ(c.NEvents, 0);

  // A poll that finds no event must leave the panel alone, so the refresh count is compared across
  // it.
  const int refreshes = Frame.Refreshes;
  UpdateProcessInfo_ICont();
  EXPECT_EQ(Frame.Refreshes, refreshes) << "nothing was waiting";
  EXPECT_EQ(c.Points.size(), 1u);
}

TEST_F(IContModeTest, ClearDropsEveryPointAndNothingIsTakenWithoutThePanel) {
  BeginMode();
  TakePoints({{0, 0}, {5000, 0}, {5000, 5000}});
  PushIContHeadPos(*gICont, {C_IPT_CLR, 0, 0});
  UpdateProcessInfo_ICont();
  EXPECT_TRUE(gICont->Points.empty());
  EXPECT_EQ(gICont->NPointsPub, 0);
  EXPECT_FALSE(Frame.HasPoints);

  // Only the flag changes here. ShowIContPanel(false) would end the mode, and the test needs the
  // record to stay with its queue.
  Frame.PanelOpen = false;
  PushIContHeadPos(*gICont, {C_IPT_ADD, kZeroX, kZeroY});
  UpdateProcessInfo_ICont();
  EXPECT_EQ(gICont->NEvents, 1) << "the event waits for the panel";
  EXPECT_TRUE(gICont->Points.empty());
}

// ---- The save question ----

TEST_F(IContModeTest, NothingIsAskedWithoutPointsToSave) {
  // A result of 1 means that leaving may go on. The three calls take away one condition at a time:
  // the record, the points, then the panel.
  EXPECT_EQ(SaveIContOnExit(true), 1) << "no record";
  BeginMode();
  EXPECT_EQ(SaveIContOnExit(true), 1) << "no points";
  TakePoints({{0, 0}, {5000, 0}, {5000, 5000}});
  Frame.PanelOpen = false;
  EXPECT_EQ(SaveIContOnExit(true), 1) << "no panel";
  EXPECT_TRUE(Frame.Dialogs.empty());
}

TEST_F(IContModeTest, YesWithTooFewPointsIsRefusedAndAskedAgain) {
  BeginMode();
  TakePoints({{0, 0}, {5000, 0}});
  TScriptedUi ui;
  ui.Answer(IDOK);
  // Yes leads to the notice, since two points enclose no area, and then back to the question,
  // where Cancel gives 0. No file dialog opens, and the points still count as unsaved.
  Frame.Answers = {IDYES, IDCANCEL};
  EXPECT_EQ(SaveIContOnExit(true), 0);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, LoadStr(kMsgTooFewPoints));
  EXPECT_EQ(Frame.Dialogs.size(), 2u);
  EXPECT_TRUE(ui.FileDialogs().empty());
  EXPECT_TRUE(Frame.HasPoints);
}

TEST_F(IContModeTest, NoLeavesWithoutSavingAndCancelStays) {
  BeginMode();
  TakePoints({{0, 0}, {5000, 0}, {5000, 5000}});
  Frame.Answers = {IDCANCEL};
  // Cancel returns 0 and keeps the points marked as unsaved; No returns 1 and clears the mark, so
  // a later exit does not ask again.
  EXPECT_EQ(SaveIContOnExit(true), 0);
  EXPECT_TRUE(Frame.HasPoints);
  Frame.Answers = {IDNO};
  EXPECT_EQ(SaveIContOnExit(true), 1);
  EXPECT_FALSE(Frame.HasPoints);
  EXPECT_EQ(SetContourFileAsWorkpiece(), 0) << "no file was saved";
  // INT_MAX in PendingPt[0] stands for no move waiting; a saved contour replaces it with a target
  // in steps.
  EXPECT_EQ(gWorkThread.Command.PendingPt[0], INT_MAX);
}

TEST_F(IContModeTest, ACancelledFileDialogAsksAgainAndTheSavedFileBecomesTheBorder) {
  BeginMode();
  // A 100 x 60 mm outline begun at 20, 30 mm from the zero point, taken clockwise from its
  // right-top corner.
  TakePoints({{120000, 30000}, {120000, 90000}, {20000, 90000}, {20000, 30000}});
  // The workpiece starts with another shape, zero kind and offset, so the checks below pass only
  // if these fields are really replaced.
  gDoc->Stone.Shape = STONE_ELLIPSE;
  gDoc->Stone.ZeroKind = ZP_CT;
  gDoc->Stone.ZeroX = 160;
  gDoc->Stone.ZeroY = -320;
  TScriptedUi ui;
  // The empty name is a cancelled file dialog. It leads back to the save question, which is why
  // two Yes answers and two file names are queued.
  ui.ChooseFile("");
  ui.ChooseFile(File("outline.eps"));
  Frame.Answers = {IDYES, IDYES};
  EXPECT_EQ(SaveIContOnExit(true), 1);
  EXPECT_EQ(Frame.Dialogs.size(), 2u);
  EXPECT_EQ(ui.FileDialogs().size(), 2u);
  EXPECT_FALSE(Frame.HasPoints);
  // The machine goes to the left-top corner, 20 and 30 mm from the zero point, after the command.
  EXPECT_EQ(gWorkThread.Command.PendingPt[0], 200);
  // The target is counted from the zero point, without adding kZeroX or kZeroY: 20000 / 100 = 200
  // steps in X and 30000 / 50 = 600 in Y.
  EXPECT_EQ(gWorkThread.Command.PendingPt[1], 600);

  EXPECT_EQ(SetContourFileAsWorkpiece(), 1);
  const TStoneInfo& s = gDoc->Stone;
  EXPECT_EQ(s.Shape, STONE_CONTOUR);
  EXPECT_EQ(s.ContourPath, File("outline.eps"));
  EXPECT_EQ(s.ZeroKind, ZP_LT);
  EXPECT_EQ(s.ZeroX, 0);
  EXPECT_EQ(s.ZeroY, 0);
  // Workpiece sizes are in units of 1/16000 mm. The size is that of the outline itself, 120 - 20 =
  // 100 mm by 90 - 30 = 60 mm; its distance from the zero point does not count.
  EXPECT_EQ(s.Width, 100 * 16000);
  EXPECT_EQ(s.Height, 60 * 16000);
  EXPECT_GE(gDoc->StoneContour.size(), 4u);
}

TEST_F(IContModeTest, WithoutTheOptionsOnlyTheFileIsSaved) {
  BeginMode();
  TakePoints({{0, 0}, {50000, 0}, {50000, 40000}});
  TScriptedUi ui;
  ui.ChooseFile(File("closing.eps"));
  Frame.Answers = {IDYES};
  // The argument false overrides both options, which SetUp leaves on: the file is written, but no
  // move is queued and no file is kept for the border. Three points are enough to save.
  EXPECT_EQ(SaveIContOnExit(false), 1);
  EXPECT_EQ(Frame.Dialogs, (std::vector<std::pair<bool, bool>>{{false, false}}));
  EXPECT_EQ(gWorkThread.Command.PendingPt[0], INT_MAX);
  EXPECT_EQ(SetContourFileAsWorkpiece(), 0);
  EXPECT_EQ(gDoc->Stone.Shape, STONE_RECT);
}

TEST_F(IContModeTest, AnUnbuildableContourFileLeavesThe400By600Rectangle) {
  BeginMode();
  const std::string bad = File("broken.eps");
  // The bounding box has three numbers instead of four and the path operators have no operands, so
  // no outline can be built from the file.
  std::ofstream(bad) << "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10\nmoveto lineto\n";
  RememberIContFile(bad);
  TStoneInfo& s = gDoc->Stone;
  s.Shape = STONE_ELLIPSE;
  s.Width = 3200000;
  s.Height = 1600000;
  s.ZeroKind = ZP_CT;
  s.ZeroX = 16000;
  s.ZeroY = 16000;
  EXPECT_EQ(SetContourFileAsWorkpiece(), 0);
  EXPECT_EQ(s.Shape, STONE_RECT);
  EXPECT_TRUE(s.ContourPath.empty());
  // 400 x 16000 and 600 x 16000. A failure does not bring back the earlier 200 x 100 mm ellipse;
  // the whole workpiece is set to the default.
  EXPECT_EQ(s.Width, 6400000);
  EXPECT_EQ(s.Height, 9600000);
  EXPECT_EQ(s.ZeroKind, ZP_LT);
  EXPECT_EQ(s.ZeroX, 0);
  EXPECT_EQ(s.ZeroY, 0);
  std::vector<Txy> rect;
  std::string none;
  int32_t w = 6400000, h = 9600000;
  ASSERT_TRUE(BuildStoneContour(rect, STONE_RECT, none, w, h));
  EXPECT_EQ(gDoc->StoneContour, rect);
}

// ---- The mode ----

TEST_F(IContModeTest, TheModeBeginsWithItsPanelAndViewAndEndsWithThem) {
  ASSERT_EQ(SetInputContourMode(true), 1);
  ASSERT_TRUE(gICont);
  EXPECT_TRUE(Frame.PanelOpen);
  EXPECT_EQ(Frame.Zooms, (std::vector<bool>{true}));
  // The tool panels get the opposite value to the zoom: they are hidden while the contour view is
  // on.
  EXPECT_EQ(Frame.PanelSwitches, (std::vector<bool>{false}));
  EXPECT_EQ(SetInputContourMode(true), 0) << "already on";

  // Leaving with points asks; Cancel keeps the mode.
  TakePoints({{0, 0}, {5000, 0}, {5000, 5000}});
  Frame.Answers = {IDCANCEL};
  // The result is 1 even though Cancel kept the mode, so it does not tell whether the mode ended;
  // gICont and the panel do.
  EXPECT_EQ(SetInputContourMode(false), 1);
  EXPECT_TRUE(gICont);
  EXPECT_TRUE(Frame.PanelOpen);

  Frame.Answers = {IDNO};
  EXPECT_EQ(SetInputContourMode(false), 1);
  EXPECT_FALSE(gICont);
  EXPECT_FALSE(Frame.PanelOpen);
  // Closing the panel also runs the mode's ending through OnIContPanelDestroyed, yet the view must
  // be restored just once, hence a single false in Zooms.
  EXPECT_EQ(Frame.Zooms, (std::vector<bool>{true, false}));
  EXPECT_EQ(Frame.PanelSwitches, (std::vector<bool>{false, true}));
  EXPECT_EQ(SetInputContourMode(false), 0) << "already off";
}

TEST_F(IContModeTest, TheModeIsRefusedOutsideEngravingAndWhileTheMachineWorks) {
  XOptions.Mode = MD_MILL;
  EXPECT_EQ(SetInputContourMode(true), 0);
  // Engraving is set again first, so that the running work is the only reason left for the second
  // refusal.
  XOptions.Mode = MD_ENGRAVE;
  gWorkThread.Flags.WorkRunning = true;
  EXPECT_EQ(SetInputContourMode(true), 0);
  gWorkThread.Flags.WorkRunning = false;
  EXPECT_FALSE(gICont);
  EXPECT_FALSE(Frame.PanelOpen);
}

TEST_F(IContModeTest, ThePanelsEndWhileTheCommandRunsStopsItAndTheRecordGoesOnceItEnded) {
  BeginMode();
  gWorkThread.Command.MCmd = MCMD_ICONT;
  gWorkThread.Flags.WorkRunning = true;
  // The fake calls OnIContPanelDestroyed here. With the command running, it asks for a stop and
  // restores the view but leaves the record alive.
  Frame.ShowIContPanel(false);
  EXPECT_TRUE(gWorkThread.Flags.StopWorkFlag);
  // The link may still be in an exchange that uses the record.
  EXPECT_TRUE(gICont);
  EXPECT_EQ(Frame.Zooms, (std::vector<bool>{false}));
  gWorkThread.Flags.WorkRunning = false;
  // The record is freed by this call, made after WorkRunning has gone false. There are no points,
  // so nothing is asked on the way.
  LeaveIContAfterWork();
  EXPECT_FALSE(gICont);
}

TEST_F(IContModeTest, WithoutItsPanelTheModeEndsWithoutAQuestion) {
  // The panel is never opened. The three points would bring up the question if it were, so the
  // empty dialog list shows that the panel decides.
  gICont = std::make_unique<TICont>();
  TakePoints({{0, 0}, {5000, 0}, {5000, 5000}});
  EXPECT_EQ(SetInputContourMode(false), 1);
  EXPECT_FALSE(gICont);
  EXPECT_TRUE(Frame.Dialogs.empty());
}

TEST_F(IContModeTest, AnEndedCommandLeavesTheModeWithItsQuestion) {
  BeginMode();
  TakePoints({{0, 0}, {5000, 0}, {5000, 5000}});
  Frame.Answers = {IDNO};
  // With the panel still open, the end of the command takes the same way out as the user leaving:
  // the question first, then the panel and the record go.
  LeaveIContAfterWork();
  EXPECT_EQ(Frame.Dialogs.size(), 1u);
  EXPECT_FALSE(gICont);
  EXPECT_FALSE(Frame.PanelOpen);
}

TEST_F(IContModeTest, PrepareKeepsAnEmptyDocumentAndTheView) {
  EXPECT_EQ(PrepareForContourMode(), 1);
  EXPECT_TRUE(Main.LayoutView);
  // The view switch needs neither a record nor a panel; it only passes the zoom state on and gives
  // the tool panels its opposite.
  SetContourModeView(true);
  SetContourModeView(false);
  EXPECT_EQ(Frame.Zooms, (std::vector<bool>{true, false}));
  EXPECT_EQ(Frame.PanelSwitches, (std::vector<bool>{false, true}));
}

}  // namespace
