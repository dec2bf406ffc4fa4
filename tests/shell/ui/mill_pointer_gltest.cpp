// The milling pane's mouse on a real display: over the OpenGL pane in the top view the status
// bar's pane 33197 follows the cursor, and Shift + right click picks the nearest move's line.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <cstdio>
#include <fstream>

#include "common/files/data_folder.h"
#include "document/seams/toolpath_services.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "toolpath/model/toolpath.h"
#include "views/gl/camera_presets.h"
#include "views/ui/pane_camera.h"
#include "views/ui/view3d_gl.h"
#include "views/ui/view3d_pane.h"

namespace {

class MillPointerGl : public TFrameTest {};

TEST_F(MillPointerGl, TheOpenGlPaneReadsAndPicksUnderTheMouse) {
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
  CPaneCamera& cam = f.Get3DPane()->Camera();
  cam.SetPresetView(PRESET_TOP, false);
  // Twice as far: the path fills half the pane and the pane shows room beside it.
  TCamera3D far = cam.Camera().Camera();
  far.Distance *= 2;
  cam.Camera().SetCamera(far);
  const TViewCamera& c = cam.Camera();
  const TProjection p = c.Projection();
  auto pixelOf = [&](double x, double y) {
    return QPoint(static_cast<int>(c.Width() / 2.0 + (x - c.Centre()[0]) / p.HalfWidth * c.Width() / 2.0),
                  static_cast<int>(c.Height() / 2.0 - (y - c.Centre()[1]) / p.HalfHeight * c.Height() / 2.0));
  };
  const double mmPerPixel = 2 * p.HalfWidth / c.Width();
  auto* pane = f.findChild<QLabel*>("33197");
  ASSERT_NE(pane, nullptr);

  QTest::mouseMove(view, pixelOf(30, 10));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !pane->text().isEmpty(); }, 5000));
  double x = 0, y = 0;
  const std::string text = pane->text().toStdString();
  ASSERT_EQ(std::sscanf(text.c_str(), "X%lf : Y%lf", &x, &y), 2) << text;
  EXPECT_NEAR(x, 30, 2 * mmPerPixel);
  EXPECT_NEAR(y, 10, 2 * mmPerPixel);
  ASSERT_TRUE(view->rect().contains(pixelOf(-6, 10)));
  QTest::mouseMove(view, pixelOf(-6, 10));
  ASSERT_TRUE(QTest::qWaitFor([&] { return pane->text().isEmpty(); }, 5000));

  // Beside the move up the right edge, "X40 Y30" (line 4, index 3).
  QTest::mouseClick(view, Qt::RightButton, Qt::ShiftModifier, pixelOf(41, 15));
  EXPECT_EQ(gToolpath.CurLine, 3);
  EXPECT_FALSE(c.Dragging());
  f.SetCloseWithoutSaving(true);
  f.close();
}

}  // namespace
