// The milling pane's mouse in the real window (its placeholder on this platform): in the top
// view the coordinates under the cursor show in the status bar's pane 33197 over the path and
// nothing beside it; Shift + right click makes the nearest move's line current; without a
// toolpath the right button does nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <cstdio>
#include <fstream>

#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "document/seams/toolpath_services.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "toolpath/model/toolpath.h"
#include "views/gl/camera_presets.h"
#include "views/ui/pane_camera.h"
#include "views/ui/view3d_pane.h"

namespace {

class MillPointerWindow : public TFrameTest {
 protected:
  // A pocket of 20 x 10 mm, 1 mm deep, in milling, the pane in the top view.
  void StartMilling() {
    F.OnCreate();
    F.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&F));
    F.Menus().Action(ID_MODE_MILLING)->trigger();
    const std::string path = GetDataPath("pocket.tap");
    std::ofstream(path) << "G0 X0 Y0 Z2\nG1 Z-1 F600\nX20 Y0\nX20 Y10\nX0 Y10\nX0 Y0\n";
    ASSERT_EQ(ToolpathServices().ReadToolpath(path, false, -1), 0);
    ASSERT_NE(F.Get3DPane(), nullptr);
    F.ResetView3D(false);
    Camera().SetPresetView(PRESET_TOP, false);
  }
  CPaneCamera& Camera() { return F.Get3DPane()->Camera(); }
  QWidget* Pane() { return F.Get3DPane()->Widget(); }
  // The pane's pixel of the scene point (mm) in the top view.
  QPointF PixelOf(double x, double y) {
    const TViewCamera& cam = Camera().Camera();
    const TProjection p = cam.Projection();
    return {cam.Width() / 2.0 + (x - cam.Centre()[0]) / p.HalfWidth * cam.Width() / 2.0,
            cam.Height() / 2.0 - (y - cam.Centre()[1]) / p.HalfHeight * cam.Height() / 2.0};
  }
  // Millimetres per pixel of the top view.
  double MmPerPixel() {
    const TViewCamera& cam = Camera().Camera();
    return 2 * cam.Projection().HalfWidth / cam.Width();
  }
  void MoveTo(QPointF at) {
    QMouseEvent e(QEvent::MouseMove, at, Pane()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(Pane(), &e);
  }
  void RightPress(QPointF at, Qt::KeyboardModifiers mods) {
    QMouseEvent press(QEvent::MouseButtonPress, at, Pane()->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, mods);
    QApplication::sendEvent(Pane(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, Pane()->mapToGlobal(at), Qt::RightButton,
                        Qt::NoButton, mods);
    QApplication::sendEvent(Pane(), &release);
  }
  QString PaneText() { return F.findChild<QLabel*>("33197")->text(); }

  CMainFrame F;
};

TEST_F(MillPointerWindow, TheTopViewShowsTheCoordinatesOverThePathAndNothingBesideIt) {
  StartMilling();
  MoveTo(PixelOf(15, 2.5));
  double x = 0, y = 0;
  const std::string text = PaneText().toStdString();
  ASSERT_EQ(std::sscanf(text.c_str(), "X%lf : Y%lf", &x, &y), 2) << text;
  EXPECT_NEAR(x, 15, MmPerPixel());
  EXPECT_NEAR(y, 2.5, MmPerPixel());
  MoveTo(PixelOf(-3, 2.5));
  EXPECT_EQ(PaneText(), "");
  // Leaving the pane takes the read-out away.
  MoveTo(PixelOf(15, 2.5));
  ASSERT_NE(PaneText(), "");
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(Pane(), &leave);
  EXPECT_EQ(PaneText(), "");
  // The oblique view reads nothing either.
  MoveTo(PixelOf(15, 2.5));
  EXPECT_NE(PaneText(), "");
  Camera().SetPresetView(PRESET_OBLIQUE, false);
  MoveTo(PixelOf(15, 2.5));
  EXPECT_EQ(PaneText(), "");
}

TEST_F(MillPointerWindow, ShiftRightClickMakesTheNearestMovesLineCurrentOnlyInTheTopView) {
  StartMilling();
  // Beside the move up the right edge, "X20 Y10" (line 4, index 3).
  RightPress(PixelOf(20.5, 5), Qt::ShiftModifier);
  EXPECT_EQ(gToolpath.CurLine, 3);
  EXPECT_FALSE(Camera().Camera().Dragging()) << "the pick begins no drag";
  EXPECT_FALSE(Camera().IsClickPending()) << "nor cuts the frame that shows it";
  // Above the top edge, "X0 Y10".
  RightPress(PixelOf(10, 10.6), Qt::ShiftModifier);
  EXPECT_EQ(gToolpath.CurLine, 4);
  // Without Shift the right button zooms as before.
  QMouseEvent press(QEvent::MouseButtonPress, PixelOf(20.5, 5), Pane()->mapToGlobal(PixelOf(20.5, 5)),
                    Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(Pane(), &press);
  EXPECT_TRUE(Camera().Camera().Dragging());
  QMouseEvent release(QEvent::MouseButtonRelease, PixelOf(20.5, 5),
                      Pane()->mapToGlobal(PixelOf(20.5, 5)), Qt::RightButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(Pane(), &release);
  EXPECT_EQ(gToolpath.CurLine, 4);
  // Outside the top view Shift + right click picks nothing.
  Camera().SetPresetView(4, false);
  RightPress(PixelOf(20.5, 5), Qt::ShiftModifier);
  EXPECT_EQ(gToolpath.CurLine, 4);
}

TEST_F(MillPointerWindow, WithoutCommandsTheRightButtonDoesNothing) {
  StartMilling();
  const QPointF at = PixelOf(20.5, 5);
  gToolpath.Reset(true, false);
  ASSERT_EQ(gToolpath.CmdCount(), 0);
  for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::ShiftModifier),
                                     Qt::KeyboardModifiers(Qt::NoModifier)}) {
    QMouseEvent press(QEvent::MouseButtonPress, at, Pane()->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, mods);
    QApplication::sendEvent(Pane(), &press);
    EXPECT_FALSE(Camera().Camera().Dragging());
    QMouseEvent release(QEvent::MouseButtonRelease, at, Pane()->mapToGlobal(at), Qt::RightButton,
                        Qt::NoButton, mods);
    QApplication::sendEvent(Pane(), &release);
  }
  EXPECT_EQ(gToolpath.CurLine, -1);
  MoveTo(at);
  EXPECT_EQ(PaneText(), "");
}

}  // namespace
