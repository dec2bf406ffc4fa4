// The 3D pane in the real window: made beside the 2D view in relief scanning and milling (the
// placeholder on this platform), its width kept per mode, the camera presets of the View
// menu turning it, and a relief scan redrawing it.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QOpenGLWidget>
#include <QSplitter>
#include <QTest>
#include <fstream>

#include "common/config/ini_state.h"
#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/seams/mill_view_services.h"
#include "document/seams/toolpath_services.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "support/scripted_ui.h"
#include "support/test_clocks.h"
#include "views/gl/camera_presets.h"
#include "views/gl/quat.h"
#include "views/gl/scene_sources.h"
#include "views/toolpath_3d/toolpath_scene.h"
#include "views/ui/info_bar.h"
#include "views/ui/pane_camera.h"
#include "views/ui/view3d_pane.h"
#include "views/ui/view3d_placeholder.h"
#include "work/wstate/work_state_buf.h"
#include "work/wstate/work_state_build.h"

namespace {

class TFrameBoxScene final : public IScene3D {
 public:
  bool Data = true;
  bool HasData() const override { return Data; }
  TSceneBox GetSceneBox() const override { return {{80.0, 50.0, 10.0}, {0.0, 0.0, -10.0}}; }
};

class MainFrameView3D : public TFrameTest {
 protected:
  MainFrameView3D() { SetReliefScene(&Scene); }
  ~MainFrameView3D() override { SetReliefScene(nullptr); }

  static QSplitter* SplitterOf(CMainFrame& f) { return f.findChild<QSplitter*>("59648"); }
  // A pocket of 20 x 10 mm, 1 mm deep, read as the milling toolpath.
  static bool LoadPocket() {
    const std::string path = GetDataPath("pocket.tap");
    std::ofstream(path) << "G0 X0 Y0 Z2\nG1 Z-1 F600\nX20 Y0\nX20 Y10\nX0 Y10\nX0 Y0\n";
    return ToolpathServices().ReadToolpath(path, false, -1) == 0;
  }
  // A frame in milling with the pocket loaded.
  static void StartMilling(CMainFrame& f) {
    f.OnCreate();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.Menus().Action(ID_MODE_MILLING)->trigger();
    ASSERT_TRUE(LoadPocket());
    ASSERT_NE(f.Get3DPane(), nullptr);
    f.ResetView3D(false);
  }

  TFrameBoxScene Scene;
};

TEST_F(MainFrameView3D, ReliefAndMillingHaveAPaneBesideThe2DViewEngravingNone) {
  gIniState.Values[INI_SURF_SPLITTER_SIZE] = "300";
  gIniState.Values[INI_MILL_SPLITTER_SIZE] = "";
  CMainFrame f;
  f.OnCreate();
  SetReliefScene(&Scene);  // over the relief's own, which the frame installed
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  ASSERT_EQ(XOptions.Mode, MD_ENGRAVE);
  EXPECT_EQ(f.Get3DPane(), nullptr);
  EXPECT_EQ(SplitterOf(f)->count(), 1);
  EXPECT_FALSE(MillViewServices().Has3DView());

  f.Menus().Action(ID_MODE_RELIEF_SCAN)->trigger();
  ASSERT_EQ(XOptions.Mode, MD_SURF);
  ASSERT_NE(f.Get3DPane(), nullptr);
  EXPECT_NE(dynamic_cast<CView3DPlaceholder*>(f.Get3DPane()->Widget()), nullptr);
  // Where OpenGL cannot run, the window holds no OpenGL widget at all.
  EXPECT_EQ(f.findChild<QOpenGLWidget*>(), nullptr);
  ASSERT_EQ(SplitterOf(f)->count(), 2);
  EXPECT_EQ(SplitterOf(f)->widget(1), f.Get3DPane()->Widget());
  EXPECT_EQ(SplitterOf(f)->sizes().value(0), 300);
  EXPECT_GT(SplitterOf(f)->sizes().value(1), 0);
  EXPECT_TRUE(MillViewServices().Has3DView());
  EXPECT_TRUE(MillViewServices().IsSplitView());
  EXPECT_EQ(f.Get3DPane()->Camera().Camera().SceneBox().Size[0], 80.0);

  // The user drags the 2D view wider; milling then takes its own width, a sixth of the screen.
  SplitterOf(f)->setSizes({360, SplitterOf(f)->width() - 360});
  emit SplitterOf(f)->splitterMoved(360, 1);
  f.Menus().Action(ID_MODE_MILLING)->trigger();
  ASSERT_EQ(XOptions.Mode, MD_MILL);
  EXPECT_EQ(gIniState.Values[INI_SURF_SPLITTER_SIZE], "360");
  ASSERT_NE(f.Get3DPane(), nullptr);
  EXPECT_EQ(SplitterOf(f)->count(), 2);
  EXPECT_EQ(SplitterOf(f)->sizes().value(0), std::max(100, f.screen()->geometry().width() / 6));
  EXPECT_FALSE(f.Get3DPane()->Camera().HasData());  // no toolpath

  f.Menus().Action(ID_MODE_IMPACT)->trigger();
  EXPECT_EQ(f.Get3DPane(), nullptr);
  EXPECT_EQ(SplitterOf(f)->count(), 1);
}

TEST_F(MainFrameView3D, PresetCommandsTurnThePaneToTheirDirection) {
  CMainFrame f;
  StartMilling(f);
  CPaneCamera& cam = f.Get3DPane()->Camera();
  const TSceneBox box = cam.Camera().SceneBox();
  // The toolpath's extent with the tool standing on top of it.
  EXPECT_NEAR(box.Size[0], 20.001, 1e-9);
  EXPECT_NEAR(box.Size[1], 10.001, 1e-9);
  EXPECT_NEAR(box.Size[2], 3.001 + ToolpathToolBody().Height, 1e-9);
  // The pane came up fitted to the toolpath along the oblique preset.
  EXPECT_EQ(GetPresetViewType(cam.Camera().Camera()), PRESET_OBLIQUE);
  const std::pair<int, int> commands[] = {{ID_VIEW_TOP, 1},           {ID_VIEW_ALONG_X, 2},
                                          {ID_VIEW_RIGHT_ALONG_X, 3}, {ID_VIEW_ALONG_Y, 4},
                                          {ID_VIEW_ALONG_Y_BACK, 5},  {ID_VIEW_ISOMETRIC, 0}};
  for (const auto& [id, preset] : commands) {
    f.OnCommand(id);
    EXPECT_TRUE(cam.Camera().TurnPending()) << id;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !cam.Camera().TurnPending(); }, 20000)) << id;
    EXPECT_EQ(GetPresetViewType(cam.Camera().Camera()), preset) << id;
    EXPECT_NEAR(cam.Camera().Camera().Distance,
                PresetFitDistance(preset, box, cam.Camera().Width(), cam.Camera().Height()), 1e-9);
  }
  // Already there: no turn.
  f.OnCommand(ID_VIEW_ISOMETRIC);
  EXPECT_FALSE(cam.Camera().TurnPending());
}

TEST_F(MainFrameView3D, AProgramJustOpenedShowsItsWholeToolpathAlongTheObliquePreset) {
  CMainFrame f;
  f.OnCreate();
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  f.Menus().Action(ID_MODE_MILLING)->trigger();
  ASSERT_NE(f.Get3DPane(), nullptr);
  const std::string path = Home.Path + "/small.tap";
  std::ofstream(path) << "G0 X0 Y0 Z2\nG1 Z-0.5 F600\nX3 Y0\nX3 Y2\nX0 Y0\n";
  ASSERT_NE(gDoc, nullptr);
  gDoc->OpenFile(path, 0);
  ASSERT_EQ(ToolpathServices().GetToolpathLineCount(), 5);
  const TViewCamera& cam = f.Get3DPane()->Camera().Camera();
  EXPECT_EQ(GetPresetViewType(cam.Camera()), PRESET_OBLIQUE);
  EXPECT_NEAR(cam.Camera().Distance,
              PresetFitDistance(PRESET_OBLIQUE, cam.SceneBox(), cam.Width(), cam.Height()), 1e-9);
}

TEST_F(MainFrameView3D, ZoomInAndOutStepTheDistanceByATenth) {
  CMainFrame f;
  StartMilling(f);
  CPaneCamera& cam = f.Get3DPane()->Camera();
  const double d = cam.Camera().Camera().Distance;
  f.OnCommand(ID_ZOOM_IN);
  ASSERT_TRUE(cam.Camera().TurnPending());
  EXPECT_EQ(cam.Camera().Turn().DurationMs(), ZOOM_TURN_MS);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !cam.Camera().TurnPending(); }, 20000));
  EXPECT_DOUBLE_EQ(cam.Camera().Camera().Distance, d - d / 10);
  f.OnCommand(ID_ZOOM_OUT);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !cam.Camera().TurnPending(); }, 20000));
  EXPECT_DOUBLE_EQ(cam.Camera().Camera().Distance, (d - d / 10) * 1.1);
}

TEST_F(MainFrameView3D, CtrlFourTurnsToTheTopView) {
  CMainFrame f;
  StartMilling(f);
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  CPaneCamera& cam = f.Get3DPane()->Camera();
  // The menus follow the state as the program idles.
  f.OnIdleStep();
  QTest::keyClick(&f, Qt::Key_4, Qt::ControlModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return GetPresetViewType(cam.Camera().Camera()) == PRESET_TOP; }, 20000));
}

// A milling job's record keeps the pane's camera and the feed override; taken back after the
// user turned the pane and changed the override, both are as they were when it was made.
TEST_F(MainFrameView3D, AMillingRecordTakenBackTurnsThePaneAndShowsItsOverride) {
  CMainFrame f;
  StartMilling(f);
  CPaneCamera& cam = f.Get3DPane()->Camera();
  const TQuat turned = QuatFromAngles(0.4, -0.2, 1.1);
  const TCamera3D watched{137.5, 2.25, -4.5, turned};
  MillViewServices().ResetView3D(&watched);
  auto* bar = qobject_cast<CKweltDlgBar*>(f.GetInfoBar());
  ASSERT_NE(bar, nullptr);
  bar->SetFeedOverride(140, 0);
  bar->SetFastFeedOverride(true);
  TWorkState ws;
  ws.Mode = MD_MILL;
  FillMillPathState(ws, 1);

  f.OnCommand(ID_VIEW_TOP);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !cam.Camera().TurnPending(); }, 20000));
  ASSERT_EQ(GetPresetViewType(cam.Camera().Camera()), PRESET_TOP);
  bar->SetFeedOverride(60, 0);
  bar->SetFastFeedOverride(false);

  ASSERT_EQ(SaveWorkStateBuf(ws, 1), 1);
  const TCamera3D now = cam.Camera().Camera();
  EXPECT_DOUBLE_EQ(now.Distance, watched.Distance);
  EXPECT_DOUBLE_EQ(now.A, watched.A);
  EXPECT_DOUBLE_EQ(now.B, watched.B);
  for (size_t i = 0; i < now.Quat.size(); ++i) EXPECT_DOUBLE_EQ(now.Quat[i], watched.Quat[i]) << i;
  EXPECT_EQ(bar->findChild<QLineEdit*>("1578")->text(), "140");
  EXPECT_TRUE(bar->findChild<QCheckBox*>("1582")->isChecked());
  EXPECT_EQ(XOptions.MillVOvrPercent, 140);
}

}  // namespace

TEST_F(MainFrameView3D, AScanRedrawsTheReliefPaneAtMostEveryHalfSecond) {
  TManualClock clock(0);
  CMainFrame f;
  f.OnCreate();
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  // No relief pane in engraving.
  EXPECT_FALSE(f.FollowScanIn3DView());
  f.Menus().Action(ID_MODE_RELIEF_SCAN)->trigger();
  ASSERT_TRUE(f.Is3DPaneShown());
  const std::pair<uint32_t, bool> steps[] = {{0, true}, {200, false}, {299, false}, {1, true}, {499, false}};
  for (const auto& [advance, redrawn] : steps) {
    clock.Advance(advance);
    EXPECT_EQ(f.FollowScanIn3DView(), redrawn) << clock.TickMs();
  }
}
