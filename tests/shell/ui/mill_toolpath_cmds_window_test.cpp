// The milling Toolpath menu's commands and the scanned surface's in the program on Qt's
// offscreen platform, over a small milling program: the fast-feed step at the end, the selected
// range's figures, Shift-F9 over comment lines, the quarter turns, "Process endless", "Fast Z
// plunge rate", "Reset mill panel...", and the scan grid's "Apply workpiece surface profile",
// Alt-U and "Delete workpiece surface".

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "common/config/ini_state.h"
#include "common/config/recent_docs.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/layouts/recent_layouts.h"
#include "document/seams/doc_frame_services.h"
#include "link/worker/work_thread.h"
#include "shell/command_ids.h"
#include "shell/surface_profile_commands.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "shell/ui/tool_panels.h"
#include "support/file_contents.h"
#include "support/relief_raster.h"
#include "support/scripted_ui.h"
#include "support/test_data.h"
#include "support/test_scan_grid.h"
#include "surface/grid/scan_grid.h"
#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/services/cur_mill_line.h"
#include "work/exec/work_exec.h"

namespace {

// Both refusals of the surface command end with this advice, joined to the first sentence by a
// blank line. The text is compared whole, so the space before the full stop counts.
constexpr const char* kBoundsAdvice =
    "Secondary toolpath must be inside primary toolpath bounds . Workpiece zero points (WPZ) "
    "must be the same both for primary and secondary toolpaths.";

// mixed_moves.tap: 14 lines; comments on 0 and 1, rapid moves on lines 4 and 9, the cut from
// line 5 (Z-1) to line 8.
class MillToolpathCmds : public TFrameTest {
 protected:
  // The globals outlive a single test, so the recent list and the endless switch get known values
  // before the window is built over them. The mode is checked with EXPECT because gtest's ASSERT
  // macros return from the function and cannot be used in a constructor.
  MillToolpathCmds() {
    ReadIniFile();
    gRecentDocs = TRecentDocs();
    LoadRecentDocs();
    gWorkExec.IsProcessEndless = false;
    Frame.emplace();
    Frame->OnCreate();
    Frame->resize(900, 700);
    Frame->show();
    Frame->activateWindow();
    EXPECT_TRUE(DocFrameServices().SetWorkMode(MD_MILL));
  }
  // The window goes first, so it is no longer alive while the globals it was built over are put
  // back.
  ~MillToolpathCmds() override {
    Frame.reset();
    gDeepDive.Reset();
    gWorkExec.IsProcessEndless = false;
    gRecentDocs = TRecentDocs();
  }

  // Works on a copy in the test's own folder. copy_file throws when the target exists, so call
  // this once per test. A failed ASSERT leaves only this helper, and the test body runs on.
  void OpenMixedMoves() {
    Source = Home.Path + "/mixed_moves.tap";
    std::filesystem::copy_file(TestDataPath("gcode/mixed_moves.tap"), Source);
    ASSERT_NE(gDoc->OpenFile(Source, 0), 0);
    ASSERT_EQ(gToolpath.LineCount, 14);
  }
  // The name is the same on each call, so a loop can open one program after another and expect the
  // same output name.
  void OpenProgram(const std::string& text) {
    Source = Home.Path + "/part.tap";
    ASSERT_TRUE(WriteText(Source, text));
    ASSERT_NE(gDoc->OpenFile(Source, 0), 0);
  }
  // Qt delivers a window's shortcuts only while that window is active, hence the wait before the
  // key is sent.
  void Press(Qt::Key key, Qt::KeyboardModifiers mods) {
    Frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*Frame));
    Frame->OnIdleStep();
    QTest::keyClick(&*Frame, key, mods);
  }
  // The command as the user reaches it: its menu item, which must be offered.
  void Trigger(int id) {
    // The states are worked out anew before the check, since the item may still show those from
    // before the test changed an option. QAction::trigger does nothing on a disabled action, so
    // without the check a greyed command would pass unnoticed.
    QAction* a = Frame->Menus().Action(id);
    ASSERT_NE(a, nullptr) << id;
    Frame->Menus().UpdateAll();
    ASSERT_TRUE(a->isEnabled()) << a->text().toStdString();
    bool inMenu = false;
    // An action may sit in several widgets. One menu among them is enough, while an action held by
    // other widgets alone fails.
    for (QObject* o : a->associatedObjects()) inMenu = inMenu || qobject_cast<QMenu*>(o);
    ASSERT_TRUE(inMenu) << a->text().toStdString();
    a->trigger();
  }
  // Marks the lines first..last as the operator does: each line current, then its mark.
  void SelectLines(int first, int last) {
    // Each mark is taken from the line current at that moment, so the line must be set before its
    // own mark command.
    SetCurMillLine(first);
    Frame->OnCommand(ID_MARK_SELECTION_BEGIN);
    SetCurMillLine(last);
    Frame->OnCommand(ID_MARK_SELECTION_END);
    ASSERT_EQ(gToolpath.SelFirstLine, first);
    ASSERT_EQ(gToolpath.SelLastLine, last);
  }
  // Asks for the command's state afresh, so the tick can be read without updating the menus first.
  int Check(int id) { return Frame->CommandUi(id, Frame->CommandState()).Check; }

  // Optional, so that the window is made after the settings are loaded and can be destroyed before
  // the globals are reset.
  std::optional<CMainFrame> Frame;
  std::string Source;
};

TEST_F(MillToolpathCmds, NextFastFeedOnTheLastRapidRunGoesToTheLastLine) {
  OpenMixedMoves();
  TScriptedUi ui;
  SetCurMillLine(9);
  Frame->OnCommand(ID_NEXT_FAST_FEED);
  EXPECT_EQ(gToolpath.CurLine, 13);
}

TEST_F(MillToolpathCmds, TheSelectedRangeCountsEveryMoveOfItsLines) {
  OpenMixedMoves();
  TScriptedUi ui;
  struct TCase {
    int First, Last;
    double LengthMm;
  };
  // Line 5 plunges from Z5 to Z-1, line 6 moves to X10 Y5 from X0 Y0, line 7 is a half circle
  // of radius 5 drawn as chords.
  for (const TCase& c : {TCase{5, 5, 6.0}, TCase{5, 6, 6 + std::sqrt(125.0)},
                         TCase{5, 7, 6 + std::sqrt(125.0) + 5 * M_PI}}) {
    SelectLines(c.First, c.Last);
    EXPECT_NEAR(gToolpath.SelLengthMm, c.LengthMm, 0.02) << c.First << ".." << c.Last;
  }
}

TEST_F(MillToolpathCmds, StartMillingASelectionOfCommentLinesGives550AndStartsNothing) {
  OpenMixedMoves();
  TScriptedUi ui;
  SelectLines(0, 1);
  // The answer is queued before the key, because the message appears while the key is being
  // handled.
  ui.Answer(IDOK);
  Press(Qt::Key_F9, Qt::ShiftModifier);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "There are no movement commands to execute inside the selection");
  // Both flags are checked, so a start that is only waiting to begin fails the test as well as one
  // already running.
  EXPECT_FALSE(gWorkThread.Flags.StartPending);
  EXPECT_FALSE(gWorkThread.Flags.WorkRunning);
}

// Turning (10, 5) clockwise gives (y, -x) = (5, -10), counter-clockwise (-y, x) = (-5, 10), and a
// half turn (-10, -5). The written line has three decimals and CRLF, though the source has
// neither.
TEST_F(MillToolpathCmds, QuarterTurnsWriteTheTurnedProgram) {
  AnswerModalsInTest();
  struct TCase {
    int Id;
    const char* Written;
  };
  // Counter-clockwise angles: the clockwise quarter turn is 270 degrees, the other 90.
  for (const TCase& c : {TCase{ID_TOOLPATH_ROTATE_CW, "G1 X5.000 Y-10.000 F600\r\n"},
                         TCase{ID_TOOLPATH_ROTATE_CCW, "G1 X-5.000 Y10.000 F600\r\n"},
                         TCase{ID_TOOLPATH_ROTATE_180, "G1 X-10.000 Y-5.000 F600\r\n"}}) {
    SCOPED_TRACE(c.Id);
    // Opened anew on each pass, because the turn before left its own result as the open toolpath
    // and the next would add to it.
    OpenProgram("G1 X10 Y5 F600\n");
    TScriptedUi ui;
    Trigger(c.Id);
    EXPECT_TRUE(ui.Shown().empty());
    const std::string target = Home.Path + "/part_ex.tap";
    EXPECT_EQ(ReadText(target), c.Written);
    EXPECT_EQ(gToolpath.FilePath, target);
    // Removed so that the next pass can only read what its own turn wrote.
    std::filesystem::remove(target);
  }
}

TEST_F(MillToolpathCmds, CtrlF7OpensAndClosesTheFramesPanel) {
  OpenMixedMoves();
  Press(Qt::Key_F7, Qt::ControlModifier);
  EXPECT_TRUE(Frame->Panels().IsOpen(PANEL_FRAMES));
  EXPECT_EQ(Check(ID_MILL_CONTOUR), 1);
  Press(Qt::Key_F7, Qt::ControlModifier);
  EXPECT_FALSE(Frame->Panels().IsOpen(PANEL_FRAMES));
  EXPECT_EQ(Check(ID_MILL_CONTOUR), 0);
}

TEST_F(MillToolpathCmds, ContourWithoutAToolpathDoesNothing) {
  TScriptedUi ui;
  ASSERT_EQ(gToolpath.LineCount, 0);
  // Sent directly, since Trigger would fail the test if the item were greyed.
  Frame->OnCommand(ID_MILL_CONTOUR);
  EXPECT_FALSE(Frame->Panels().IsOpen(PANEL_FRAMES));
  EXPECT_TRUE(ui.Shown().empty());
  EXPECT_EQ(ui.StatusText(), "");
}

TEST_F(MillToolpathCmds, AContourThatCannotBeBuiltLeavesThePanelClosed) {
  // Rapid moves only: nothing is cut, so there is no outline to follow.
  OpenProgram("G0 X10 Y5\nG0 X0 Y0\n");
  // Shows that the program did load, so the closed panel is not merely the case of an empty
  // toolpath.
  ASSERT_GT(gToolpath.LineCount, 0);
  TScriptedUi ui;
  ui.Answer(IDOK);
  Frame->OnCommand(ID_MILL_CONTOUR);
  EXPECT_FALSE(Frame->Panels().IsOpen(PANEL_FRAMES));
  EXPECT_EQ(Check(ID_MILL_CONTOUR), 0);
  EXPECT_EQ(ui.StatusText().find("not available"), std::string::npos);
}

TEST_F(MillToolpathCmds, ProcessEndlessOnSetsTheReturnToZeroAndOffLeavesIt) {
  OpenMixedMoves();
  struct TCase {
    int RetBefore;
    bool EndlessAfter;
    int RetAfter;
  };
  XOptions.IsMillRetWZero = 0;
  // The order matters, as the endless switch carries over from case to case, starting off.
  // Switching on turns the return from 0 to 1. Switching off leaves 1 as 1 and, in the last case,
  // a 0 set by hand as 0, so it neither clears nor restores the option.
  for (const TCase& c :
       {TCase{0, true, 1}, TCase{1, false, 1}, TCase{0, true, 1}, TCase{0, false, 0}}) {
    XOptions.IsMillRetWZero = c.RetBefore;
    Trigger(ID_PROCESS_ENDLESS);
    EXPECT_EQ(gWorkExec.IsProcessEndless, c.EndlessAfter);
    EXPECT_EQ(XOptions.IsMillRetWZero, c.RetAfter);
    EXPECT_EQ(Check(ID_PROCESS_ENDLESS), c.EndlessAfter ? 1 : 0);
  }
}

TEST_F(MillToolpathCmds, FastZPlungeRateReadsTheToolpathAgain) {
  OpenMixedMoves();
  // The plunge of line 5 is one feed move, or a rapid approach and a feed move.
  const int opened = XOptions.IsMillFastZPlunge;
  // The option may start either way, so the count is only expected to differ after one switch and
  // to come back after the second. The line count stays 14 because only the moves made from the
  // lines change.
  const int commands = gToolpath.CmdCount();
  Trigger(ID_FAST_Z_PLUNGE);
  EXPECT_EQ(XOptions.IsMillFastZPlunge, 1 - opened);
  EXPECT_EQ(Check(ID_FAST_Z_PLUNGE), 1 - opened);
  EXPECT_EQ(gToolpath.LineCount, 14);
  EXPECT_EQ(gToolpath.FilePath, Source);
  EXPECT_NE(gToolpath.CmdCount(), commands);
  Trigger(ID_FAST_Z_PLUNGE);
  EXPECT_EQ(XOptions.IsMillFastZPlunge, opened);
  EXPECT_EQ(gToolpath.CmdCount(), commands);
}

TEST_F(MillToolpathCmds, ResetMillPanelAsksAndTakesTheDefaultsOnYes) {
  OpenMixedMoves();
  struct TCase {
    int Answer;
    int Percent, FastFeed;
  };
  // The starting values 150 and 0 both differ from the defaults 100 and 1, so No shows that
  // nothing was written and Yes that both were.
  for (const TCase& c : {TCase{IDNO, 150, 0}, TCase{IDYES, 100, 1}}) {
    XOptions.MillVOvrPercent = 150;
    XOptions.IsMillOvrFF = 0;
    TScriptedUi ui;
    ui.Answer(c.Answer);
    Trigger(ID_RESET_MILL_PANEL);
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].Text,
              "Reset milling control (bottom) panel settings.\n\nContinue reset?");
    EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
    EXPECT_EQ(XOptions.MillVOvrPercent, c.Percent);
    EXPECT_EQ(XOptions.IsMillOvrFF, c.FastFeed);
  }
}

TEST_F(MillToolpathCmds, ApplyingTheSurfaceIsRefusedWithoutAGridFileOrToTheScannedToolpath) {
  OpenMixedMoves();
  struct TCase {
    bool GridOpen;
    const char* First;
  };
  for (const TCase& c :
       {TCase{false,
              "Surface profile file not exists. Need to scan surface for the primary toolpath, "
              "and apply surface profile to the secondary toolpath."},
        TCase{true,
              "You need to open ANOTHER toolpath (not the same that used for scanning) to apply "
              "surface scan."}}) {
    SCOPED_TRACE(c.GridOpen);
    std::optional<TTestScanGrid> grid;
    // The grid exists only in the second case and goes at the end of that pass.
    if (c.GridOpen) grid.emplace(0, 0, 3, 3, 5000);
    XOptions.IsMillScanGridOn = 0;
    TScriptedUi ui;
    ui.Answer(IDOK);
    Trigger(ID_APPLY_SURFACE_PROFILE);
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].Text, std::string(c.First) + "\n\n" + kBoundsAdvice);
    EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
    EXPECT_EQ(XOptions.IsMillScanGridOn, 0);
    EXPECT_EQ(gScanGrid.IsOpen(), c.GridOpen);
    EXPECT_TRUE(gToolpath.IsPrimaryListActive());
  }
}

TEST_F(MillToolpathCmds, ApplyingTheSurfaceOfAnotherToolpathOpensAndShowsIt) {
  OpenMixedMoves();
  // A grid scanned before over the program's area, closed with its file kept.
  TTestScanGrid grid(-5000, -5000, 7, 5, 5000);
  // Slopes along both axes, so the surface is not flat: column 2, row 1 gets -100 + 20 = -80.
  grid.Fill([](int col, int row) { return -50 * col + 20 * row; });
  // In the refused case above the grid was still open when the command ran. Here the command has
  // to open it from its file.
  gScanGrid.Close(false);
  ASSERT_TRUE(std::filesystem::exists(gScanGrid.Path));
  XOptions.IsMillScanGridOn = 0;
  TScriptedUi ui;
  Trigger(ID_APPLY_SURFACE_PROFILE);
  EXPECT_TRUE(ui.Shown().empty());
  EXPECT_TRUE(gScanGrid.IsOpen());
  EXPECT_EQ(XOptions.IsMillScanGridOn, 1);
  EXPECT_FALSE(gToolpath.IsPrimaryListActive());
}

TEST_F(MillToolpathCmds, DeletingTheSurfaceAsksAndNoKeepsGridAndFile) {
  OpenMixedMoves();
  TTestScanGrid grid(0, 0, 3, 3, 5000);
  // Kept before the deletion, so the file can still be looked for whatever the grid's path holds
  // afterwards.
  const std::string file = gScanGrid.Path;
  {
    TScriptedUi ui;
    ui.Answer(IDNO);
    Trigger(ID_DELETE_SURFACE);
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].Text, "Attention. Surface scanned will be deleted. Continue?");
    EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
    EXPECT_TRUE(gScanGrid.IsOpen());
    EXPECT_TRUE(std::filesystem::exists(file));
  }
  TScriptedUi ui;
  ui.Answer(IDYES);
  Trigger(ID_DELETE_SURFACE);
  EXPECT_FALSE(gScanGrid.IsOpen());
  EXPECT_FALSE(std::filesystem::exists(file));
  Frame->Menus().UpdateAll();
  EXPECT_FALSE(Frame->Menus().Action(ID_DELETE_SURFACE)->isEnabled());
}

TEST_F(MillToolpathCmds, AltUSwitchesTheSurfaceCorrection) {
  OpenMixedMoves();
  TTestScanGrid grid(0, 0, 5, 3, 5000);
  grid.Fill([](int col, int) { return -100 * col; });
  XOptions.IsMillScanGridOn = 0;
  Press(Qt::Key_U, Qt::AltModifier);
  EXPECT_EQ(XOptions.IsMillScanGridOn, 1);
  EXPECT_FALSE(gToolpath.IsPrimaryListActive());
  // The list switched to must hold moves, as an empty one would also count as not primary.
  EXPECT_GT(gToolpath.CmdCount(), 0);
  Press(Qt::Key_U, Qt::AltModifier);
  EXPECT_EQ(XOptions.IsMillScanGridOn, 0);
  EXPECT_TRUE(gToolpath.IsPrimaryListActive());
}

TEST_F(MillToolpathCmds, TheSurfaceZProfileWithCtrlHeldOpensTheScreenViewSettings) {
  OpenMixedMoves();
  TTestScanGrid grid(0, 0, 5, 3, 5000);
  XOptions.IsMillScanGridOn = 0;
  AnswerModalsInTest();
  QString seen;
  {
    // Must stand before the command runs, since the modal dialog holds Trigger until something
    // closes it.
    TModalAnswerer answer([&](QWidget* dlg) {
      seen = dlg->objectName();
      CloseModal(dlg);
    });
    Frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*Frame));
    // QAction::trigger carries no modifiers, so Ctrl is sent as a key press of its own and
    // released afterwards, so that it does not stay held for later tests.
    QTest::keyPress(&*Frame, Qt::Key_Control, Qt::ControlModifier);
    Trigger(ID_SURFACE_Z_PROFILE);
    QTest::keyRelease(&*Frame, Qt::Key_Control, Qt::NoModifier);
  }
  EXPECT_EQ(seen, "286");
  EXPECT_EQ(XOptions.IsMillScanGridOn, 0) << "the correction stays as it was";
}

TEST_F(MillToolpathCmds, AltUWithoutAGridChangesNothingButChecksTheDivesAgain) {
  XOptions.IsZLimAutoCheck = 1;
  XOptions.IsShowZLimFileOpen = 0;
  TReliefRaster relief;
  Source = Home.Path + "/relief.tap";
  ASSERT_TRUE(WriteReliefRasterFile(relief, Source));
  ASSERT_NE(gDoc->OpenFile(Source, 0), 0);
  ASSERT_TRUE(gDeepDive.HasPassIndex());
  // Opening the file has already built the index. Clearing it here means that the one found at the
  // end can only come from the command.
  gDeepDive.Reset();
  XOptions.IsMillScanGridOn = 0;
  // Without a grid the window greys the command; its handler still checks again.
  Frame->Menus().UpdateAll();
  EXPECT_FALSE(Frame->Menus().Action(ID_SURFACE_Z_PROFILE)->isEnabled());
  EXPECT_TRUE(RunSurfaceProfileCommand(ID_SURFACE_Z_PROFILE));
  EXPECT_EQ(XOptions.IsMillScanGridOn, 0);
  EXPECT_FALSE(gScanGrid.IsOpen());
  EXPECT_TRUE(gDeepDive.HasPassIndex());
}

}  // namespace
