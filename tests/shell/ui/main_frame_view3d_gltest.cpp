// The main window in milling on a real display: the OpenGL pane beside the 2D view shows the
// toolpath's box, and Ctrl+4 turns it to the top view with the red Y and blue X arrows; where
// no OpenGL context can be had, message 172 comes once and the 2D view works alone.

#include <gtest/gtest.h>

#include <QOpenGLWidget>
#include <QSplitter>
#include <QTest>
#include <fstream>

#include "common/files/data_folder.h"
#include "document/seams/mill_view_services.h"
#include "document/seams/toolpath_services.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "support/scripted_ui.h"
#include "views/gl/camera_presets.h"
#include "views/gl/quat.h"
#include "views/ui/kwelt_view.h"
#include "views/ui/pane_camera.h"
#include "views/ui/view3d_gl.h"
#include "views/ui/view3d_pane.h"
#include "work/wstate/work_state_buf.h"
#include "work/wstate/work_state_build.h"

namespace {

int CountPixels(const QImage& image, bool (*is)(QColor)) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += is(QColor(image.pixel(x, y))) ? 1 : 0;
  return n;
}

class MainFrameView3DGl : public TFrameTest {};

TEST_F(MainFrameView3DGl, CtrlFourShowsTheToolpathFromAbove) {
  if (qEnvironmentVariable("QT_XCB_GL_INTEGRATION") == "none")
    GTEST_SKIP() << "the platform's OpenGL is switched off in this run";
  CMainFrame f;
  f.OnCreate();
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  f.Menus().Action(ID_MODE_MILLING)->trigger();
  const std::string path = GetDataPath("pocket.tap");
  std::ofstream(path) << "G0 X0 Y0 Z2\nG1 Z-1 F600\nX40 Y0\nX40 Y30\nX0 Y30\nX0 Y0\n";
  ASSERT_EQ(ToolpathServices().ReadToolpath(path, false, -1), 0);
  ASSERT_NE(f.Get3DPane(), nullptr);
  auto* view = dynamic_cast<CView3D*>(f.Get3DPane()->Widget());
  ASSERT_NE(view, nullptr);
  f.ResetView3D(false);
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.OnIdleStep();
  QTest::keyClick(&f, Qt::Key_4, Qt::ControlModifier);
  CPaneCamera& cam = f.Get3DPane()->Camera();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !cam.Camera().TurnPending(); }, 20000));
  EXPECT_EQ(GetPresetViewType(cam.Camera().Camera()), PRESET_TOP);
  const QImage image = view->grabFramebuffer();
  EXPECT_GT(CountPixels(image, [](QColor c) { return c.red() > 90 && c.red() > 2 * c.green() && c.red() > 2 * c.blue(); }), 0);
  // The path's feed moves in cyan and the workpiece zero's green point.
  EXPECT_GT(CountPixels(image, [](QColor c) { return c.blue() > 40 && c.green() > 40 && c.red() < 3 * c.blue() / 4; }), 0);
  EXPECT_GT(CountPixels(image, [](QColor c) { return c.green() > 150 && c.green() > 2 * c.red() && c.green() > 2 * c.blue(); }), 0);
}

// The OpenGL pane, turned by the user after a milling job's record was made, looks along the
// record's camera again once the record is taken back.
TEST_F(MainFrameView3DGl, AMillingRecordTakenBackGivesThePaneItsCamera) {
  if (qEnvironmentVariable("QT_XCB_GL_INTEGRATION") == "none")
    GTEST_SKIP() << "the platform's OpenGL is switched off in this run";
  CMainFrame f;
  f.OnCreate();
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  f.Menus().Action(ID_MODE_MILLING)->trigger();
  const std::string path = GetDataPath("pocket.tap");
  std::ofstream(path) << "G0 X0 Y0 Z2\nG1 Z-1 F600\nX40 Y0\nX40 Y30\nX0 Y30\nX0 Y0\n";
  ASSERT_EQ(ToolpathServices().ReadToolpath(path, false, -1), 0);
  ASSERT_NE(dynamic_cast<CView3D*>(f.Get3DPane()->Widget()), nullptr);
  CPaneCamera& cam = f.Get3DPane()->Camera();
  const TCamera3D watched{95.0, -1.5, 3.0, QuatFromAngles(0.7, 0.1, -0.6)};
  MillViewServices().ResetView3D(&watched);
  TWorkState ws;
  ws.Mode = MD_MILL;
  FillMillPathState(ws, 1);
  f.OnCommand(ID_VIEW_TOP);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !cam.Camera().TurnPending(); }, 20000));
  ASSERT_EQ(GetPresetViewType(cam.Camera().Camera()), PRESET_TOP);

  ASSERT_EQ(SaveWorkStateBuf(ws, 1), 1);
  const TCamera3D now = cam.Camera().Camera();
  EXPECT_DOUBLE_EQ(now.Distance, watched.Distance);
  EXPECT_DOUBLE_EQ(now.A, watched.A);
  EXPECT_DOUBLE_EQ(now.B, watched.B);
  for (size_t i = 0; i < now.Quat.size(); ++i) EXPECT_DOUBLE_EQ(now.Quat[i], watched.Quat[i]) << i;
  EXPECT_NE(GetPresetViewType(now), PRESET_TOP);
}

TEST_F(MainFrameView3DGl, WithoutAContextMessage172OnceAndThe2DViewAlone) {
  if (qEnvironmentVariable("QT_XCB_GL_INTEGRATION") != "none")
    GTEST_SKIP() << "runs where the platform's OpenGL is switched off";
  CMainFrame f;
  f.OnCreate();
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  TScriptedUi ui;
  ui.Answer(IDOK);
  f.Menus().Action(ID_MODE_MILLING)->trigger();
  f.Menus().Action(ID_MODE_RELIEF_SCAN)->trigger();
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "Can't create 3D-view");
  EXPECT_EQ(f.Get3DPane(), nullptr);
  EXPECT_EQ(f.findChild<QOpenGLWidget*>(), nullptr);
  EXPECT_EQ(f.findChild<QSplitter*>("59648")->count(), 1);
  ASSERT_NE(f.GetMainView(), nullptr);
  EXPECT_TRUE(f.GetMainView()->isVisible());
  EXPECT_GT(f.GetMainView()->width(), 0);
}

}  // namespace
