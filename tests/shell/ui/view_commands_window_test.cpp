// The View menu's display commands in the real main frame on the offscreen platform: "Show
// halftones" with its overlay buffer, the 3D pane pushed out and brought back, its wireframe
// and relief switches, and full screen taking the whole window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <fstream>
#include <string>

#include "common/files/data_folder.h"
#include "common/frame/panel_rules.h"
#include "common/options/options_record.h"
#include "document/seams/toolpath_services.h"
#include "document/layers/layer_table.h"
#include "link/worker/work_thread.h"
#include "materials/material_tables.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "shell/ui/tool_panels.h"
#include "support/picture_files.h"
#include "views/render/screen_buffers.h"
#include "views/ui/view_zoom.h"

namespace {

// Fixture for display commands on a shown main frame. A test brings the frame into a state with
// OpenPlate or StartMillingWithPath, issues a command, then reads the result from the widgets and
// from globals such as XOptions and gScreenBufs. Since those globals are not members of the
// fixture, the tests assert their starting values or set them first.
class ViewCommandsWindow : public TFrameTest {
 protected:
  void SetUp() override {
    Frame.OnCreate();
    Frame.resize(900, 700);
    Frame.show();
    // The later isVisible checks depend on this: Qt reports a child widget as visible only when
    // its window is shown too.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
  }
  void OpenPlate() {
    const std::string picture = Home.Path + "/plate.bmp";
    // The pattern wraps at 256: the last pixel, column 119 and row 79, gives 238 + 79 = 317,
    // stored as 61.
    ASSERT_TRUE(WritePicture(picture, 120, 80, [](int c, int r) { return static_cast<uint8_t>((c * 2 + r) & 0xFF); }));
    Frame.OpenStartDocument(picture);
  }
  void StartMillingWithPath() {
    Frame.Menus().Action(ID_MODE_MILLING)->trigger();
    ASSERT_EQ(XOptions.Mode, MD_MILL);
    const std::string path = GetDataPath("slot.tap");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // ReadToolpath opens the same path.
    std::ofstream(path) << "G0 X0 Y0 Z2\nG1 Z-1 F600\nX30 Y0\nX30 Y5\n";
    ASSERT_EQ(ToolpathServices().ReadToolpath(path, false, -1), 0);
  }
  // Looked up by object name on each call. In these tests entry 1 of its sizes is the width of the
  // 3D pane.
  QSplitter* Splitter() { return Frame.findChild<QSplitter*>("59648"); }

  // As a member of the derived fixture, the frame is built after TFrameTest and destroyed before
  // it.
  CMainFrame Frame;
};

TEST_F(ViewCommandsWindow, TheOverlayBufferExistsOnlyWhileTheHalftonesShow) {
  ASSERT_EQ(XOptions.IsShowHalftones, 0);
  EXPECT_FALSE(gScreenBufs.Overlay.IsAllocated());
  OpenPlate();
  // CommandState is taken afresh for each query, so the check mark is worked out from the options
  // as they are now and not from an earlier snapshot.
  EXPECT_EQ(Frame.CommandUi(ID_SHOW_HALFTONES, Frame.CommandState()).Check, 0);

  Frame.OnCommand(ID_SHOW_HALFTONES);
  EXPECT_EQ(XOptions.IsShowHalftones, 1);
  EXPECT_TRUE(gScreenBufs.Overlay.IsAllocated());
  EXPECT_EQ(Frame.CommandUi(ID_SHOW_HALFTONES, Frame.CommandState()).Check, 1);

  // The same command switches back, and the buffer has to go with the option, not merely stay
  // unused.
  Frame.OnCommand(ID_SHOW_HALFTONES);
  EXPECT_EQ(XOptions.IsShowHalftones, 0);
  EXPECT_FALSE(gScreenBufs.Overlay.IsAllocated());
}

TEST_F(ViewCommandsWindow, ShowHalftonesDoesNothingWhileBusyOrWithTheFramesPanel) {
  OpenPlate();
  // Only the flag is raised; the test starts no work. It is lowered again before the panel opens,
  // so that the second refusal can come from the panel alone.
  gWorkThread.Flags.WorkRunning = true;
  Frame.OnShowHalftones();
  EXPECT_EQ(XOptions.IsShowHalftones, 0);
  gWorkThread.Flags.WorkRunning = false;

  Frame.Panels().ShowToolDlg(PANEL_FRAMES, true);
  ASSERT_TRUE(Frame.Panels().IsOpen(PANEL_FRAMES));
  Frame.OnShowHalftones();
  EXPECT_EQ(XOptions.IsShowHalftones, 0);
  EXPECT_FALSE(gScreenBufs.Overlay.IsAllocated());
  Frame.Panels().ShowToolDlg(PANEL_FRAMES, false);
}

TEST_F(ViewCommandsWindow, ThreeDViewPushesThePaneOutAndBringsItBackAtTheModesWidth) {
  StartMillingWithPath();
  ASSERT_NE(Frame.Get3DPane(), nullptr);
  ASSERT_TRUE(Frame.Is3DPaneShown());
  EXPECT_EQ(Frame.CommandUi(ID_VIEW_3D, Frame.CommandState()).Check, 1);

  Frame.OnCommand(ID_VIEW_3D);
  EXPECT_FALSE(Frame.Is3DPaneShown());
  // Pushed out means a width of zero in the splitter.
  EXPECT_EQ(Splitter()->sizes().value(1), 0);
  EXPECT_EQ(Frame.CommandUi(ID_VIEW_3D, Frame.CommandState()).Check, 0);

  Frame.OnCommand(ID_VIEW_3D);
  EXPECT_TRUE(Frame.Is3DPaneShown());
  // The restored width has a floor of 100: a screen 1200 wide gives 200, while one 540 wide would
  // give 90 and is raised to 100.
  EXPECT_GE(Splitter()->sizes().value(1), 100);
  // The width given back is a sixth of the screen in milling, kept for the mode.
  const int sixth = std::max(Frame.screen()->geometry().width() / 6, 100);
  // The stored width is read after milling has been left for another mode. It is kept as text,
  // hence the conversion of the expected number.
  Frame.OnCommand(ID_MODE_IMPACT);
  EXPECT_EQ(gIniState.Values[INI_MILL_SPLITTER_SIZE], std::to_string(sixth));
}

TEST_F(ViewCommandsWindow, TheWireframeAndReliefSwitchesNeverLeaveBothOff) {
  StartMillingWithPath();
  struct TCase {
    int WireBefore, FillBefore, Command, WireAfter, FillAfter;
  };
  // Each row switches off the one display that is on, and the other must come on in its place:
  // wireframe 1 and relief 0 become 0 and 1 after the wireframe command.
  const TCase cases[] = {
      {1, 0, ID_VIEW_3D_WIREFRAME, 0, 1},
      {0, 1, ID_VIEW_3D_RELIEF, 1, 0},
  };
  for (const TCase& c : cases) {
    // Both options are written directly, so a case does not depend on what the previous one left
    // behind.
    XOptions.ScanOpt.IsViewWire = c.WireBefore;
    XOptions.ScanOpt.IsViewFill = c.FillBefore;
    Frame.OnCommand(c.Command);
    EXPECT_EQ(XOptions.ScanOpt.IsViewWire, c.WireAfter) << c.Command << " " << c.WireBefore << c.FillBefore;
    EXPECT_EQ(XOptions.ScanOpt.IsViewFill, c.FillAfter) << c.Command << " " << c.WireBefore << c.FillBefore;
    // The menu marks must agree with the options, also for the switch that was not pressed.
    EXPECT_EQ(Frame.CommandUi(ID_VIEW_3D_WIREFRAME, Frame.CommandState()).Check, c.WireAfter);
    EXPECT_EQ(Frame.CommandUi(ID_VIEW_3D_RELIEF, Frame.CommandState()).Check, c.FillAfter);
  }
}

TEST_F(ViewCommandsWindow, FullScreenTakesTheWholeWindowAndGivesItBack) {
  OpenPlate();
  ASSERT_TRUE(Frame.menuBar()->isVisible());
  ASSERT_TRUE(Frame.statusBar()->isVisible());
  auto* toolBar = Frame.findChild<QToolBar*>();
  ASSERT_NE(toolBar, nullptr);
  ASSERT_TRUE(toolBar->isVisible());
  QWidget* infoBar = Frame.GetInfoBar();
  ASSERT_NE(infoBar, nullptr);
  ASSERT_TRUE(infoBar->isVisible());
  // Taken before the switch, as the reference for the size the window must return to.
  const QRect normal = Frame.geometry();

  Frame.OnCommand(ID_FULL_SCREEN);
  // Fatal, because the checks below mean nothing if full screen was not entered.
  ASSERT_EQ(XOptions.IsFullScreen, 1);
  EXPECT_FALSE(Frame.menuBar()->isVisible());
  EXPECT_FALSE(Frame.statusBar()->isVisible());
  EXPECT_FALSE(toolBar->isVisible());
  EXPECT_FALSE(infoBar->isVisible());
  EXPECT_TRUE(Frame.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(Frame.isMaximized());

  Frame.OnCommand(ID_FULL_SCREEN);
  ASSERT_EQ(XOptions.IsFullScreen, 0);
  EXPECT_TRUE(Frame.menuBar()->isVisible());
  EXPECT_TRUE(Frame.statusBar()->isVisible());
  EXPECT_TRUE(toolBar->isVisible());
  EXPECT_TRUE(infoBar->isVisible());
  EXPECT_FALSE(Frame.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_FALSE(Frame.isMaximized());
  // Only the size is compared; the position of the window may differ after the return.
  EXPECT_EQ(Frame.geometry().size(), normal.size());
}

TEST_F(ViewCommandsWindow, FullScreenLeavesTheLayoutViewFirstAndKeepsAHiddenStatusBarHidden) {
  OpenPlate();
  Frame.OnCommand(ID_LAYOUT_VIEW);
  ASSERT_TRUE(Frame.IsLayoutView());
  // Hidden by hand before full screen hides the bars itself. Leaving full screen must therefore
  // restore the earlier state of the bar and not simply show it.
  Frame.statusBar()->hide();

  Frame.OnCommand(ID_FULL_SCREEN);
  EXPECT_EQ(XOptions.IsFullScreen, 1);
  EXPECT_FALSE(Frame.IsLayoutView());

  Frame.OnCommand(ID_FULL_SCREEN);
  EXPECT_EQ(XOptions.IsFullScreen, 0);
  EXPECT_FALSE(Frame.statusBar()->isVisible());
}

TEST_F(ViewCommandsWindow, FullScreenIsRefusedInMillingAndTheWindowStaysAsItWas) {
  StartMillingWithPath();
  Frame.OnCommand(ID_FULL_SCREEN);
  EXPECT_EQ(XOptions.IsFullScreen, 0);
  // Asks the frame directly, past the command, to show that the refusal in milling does not rest
  // on command handling alone.
  Frame.SetFullScreen(true, true);
  EXPECT_EQ(XOptions.IsFullScreen, 0);
  EXPECT_TRUE(Frame.menuBar()->isVisible());
  EXPECT_FALSE(Frame.windowFlags() & Qt::FramelessWindowHint);
}

// Adds the vector screen mode to the same frame and helpers. A test may end with that mode on, so
// TearDown turns the vector material set off for the tests that follow.
class VectorScreenWindow : public ViewCommandsWindow {
 protected:
  void TearDown() override { MaterialTables().SetActiveMaterialSet(false); }
  // The current slot yields a layer even while HasLayers is false, and the mode marks that layer
  // as vector.
  TLayer& Placeholder() { return gLayers->GetLyr(gLayers->CurSlot); }
};

TEST_F(VectorScreenWindow, TheModeShowsTheListingBesideThe3DPaneWithTheVectorMaterials) {
  // With no layers and no 3D pane at the start, the pane found below can only come from the mode.
  ASSERT_FALSE(gLayers->HasLayers());
  ASSERT_EQ(Frame.Get3DPane(), nullptr);
  Frame.OnCommand(ID_VECTOR_SCREEN_MODE);
  EXPECT_TRUE(Frame.IsVectorScreenMode());
  EXPECT_NE(Frame.Get3DPane(), nullptr);
  EXPECT_EQ(Splitter()->count(), 2);
  EXPECT_TRUE(Placeholder().IsVector());
  EXPECT_TRUE(MaterialTables().IsVectorMaterialSet());
  EXPECT_EQ(Frame.CommandUi(ID_VECTOR_SCREEN_MODE, Frame.CommandState()).Check, 1);
  // No full screen and no halftones over the listing.
  Frame.OnCommand(ID_FULL_SCREEN);
  EXPECT_EQ(XOptions.IsFullScreen, 0);
  EXPECT_FALSE(Frame.CommandUi(ID_SHOW_HALFTONES, Frame.CommandState()).Enabled);

  // The second command must undo everything the first one set: the pane, the vector mark on the
  // layer and the material set.
  Frame.OnCommand(ID_VECTOR_SCREEN_MODE);
  EXPECT_FALSE(Frame.IsVectorScreenMode());
  EXPECT_EQ(Frame.Get3DPane(), nullptr);
  EXPECT_FALSE(Placeholder().IsVector());
  EXPECT_FALSE(MaterialTables().IsVectorMaterialSet());
}

TEST_F(VectorScreenWindow, RefusedWhileBusyWithTheFramesPanelAndOutsideEngraving) {
  gWorkThread.Flags.WorkRunning = true;
  // The return value tells the outcome: 0 when the change is refused, 1 when it is made.
  EXPECT_EQ(Frame.SetVectorScreenMode(true), 0);
  gWorkThread.Flags.WorkRunning = false;
  Frame.Panels().ShowToolDlg(PANEL_FRAMES, true);
  ASSERT_TRUE(Frame.Panels().IsOpen(PANEL_FRAMES));
  EXPECT_EQ(Frame.SetVectorScreenMode(true), 0);
  Frame.Panels().ShowToolDlg(PANEL_FRAMES, false);
  EXPECT_FALSE(Frame.IsVectorScreenMode());
  EXPECT_EQ(Frame.Get3DPane(), nullptr);
  StartMillingWithPath();
  // In milling the frame already counts as being in vector screen mode, so here it is the request
  // to leave it that is refused.
  EXPECT_EQ(Frame.SetVectorScreenMode(false), 0);
  EXPECT_TRUE(Frame.IsVectorScreenMode());
}

TEST_F(VectorScreenWindow, Zoom100FitsTheViewAndAPictureOpenedLeavesTheMode) {
  ASSERT_EQ(Frame.SetVectorScreenMode(true), 1);
  Frame.Zoom().ZoomTo(200);
  // The zoom actually in force is remembered, rather than assuming that the 200 asked for was
  // taken as it is.
  const int before = static_cast<int>(Frame.Zoom().InForce());
  Frame.OnCommand(ID_ZOOM_100);
  Frame.OnCommand(ID_ZOOM_FIT);
  const int fitted = static_cast<int>(Frame.Zoom().InForce());
  // Back to the same starting zoom, so that the 100 command alone must arrive where the fit
  // command did. Both results are compared as whole numbers.
  Frame.Zoom().ZoomTo(before);
  Frame.OnCommand(ID_ZOOM_100);
  EXPECT_EQ(static_cast<int>(Frame.Zoom().InForce()), fitted);

  OpenPlate();
  EXPECT_FALSE(Frame.IsVectorScreenMode());
  EXPECT_EQ(Frame.Get3DPane(), nullptr);
  EXPECT_FALSE(MaterialTables().IsVectorMaterialSet());
}

}  // namespace
