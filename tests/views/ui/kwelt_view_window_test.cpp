// The 2D work view in the real main frame on the offscreen platform: a gradient picture opened
// as the operator opens it, shown through the screen grey ramp at 100 % and 200 %, with its
// selected tones over it, scrolled by the wheel (sideways with Ctrl), panned with Space, a
// selection drawn (XORed while the mouse drags it, on white and on black), moved and resized
// with the mouse, the picture's size in the information bar and the point under the mouse in
// the status bar.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <cstdlib>
#include <string>

#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/edits/layer_region_pixels.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/seams/view_services.h"
#include "raster/pictures/img_buf.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "support/picture_files.h"
#include "views/readouts/pointer_readout.h"
#include "views/render/screen_buffers.h"
#include "views/selection/selection.h"
#include "views/selection/selection_rules.h"
#include "views/ui/kwelt_view.h"
#include "views/ui/view_zoom.h"

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 400;

// The gradient runs from 0 at the left to 255 at the right edge, the same on every row.
uint8_t Gradient(int column) { return static_cast<uint8_t>(column * 255 / (kWidth - 1)); }

// The screen grey ramp: 0 stays black, the rest is lifted to 32 .. 254.
int Ramp(int v) { return v == 0 ? 0 : static_cast<int>(std::lround((v - 1) * 224.0 / 256 + 32)); }

class KweltViewWindow : public TFrameTest {
 protected:
  void SetUp() override {
    Frame.OnCreate();
    // The view of the picture itself, not of its stone preview.
    XOptions.IsExtView = 0;
    Frame.resize(900, 700);
    Frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
    Picture = Home.Path + "/gradient.bmp";
    ASSERT_TRUE(WritePicture(Picture, kWidth, kHeight, [](int c, int) { return Gradient(c); }));
    Frame.OpenStartDocument(Picture);
    View = Frame.GetMainView();
    ASSERT_NE(View, nullptr);
    QApplication::processEvents();
  }
  void TearDown() override {
    ResetSelection();
    XOptions.IsTonesEngraveOn = 0;
    XOptions.IsPixCoords = 0;
  }

  QImage Grab() { return View->viewport()->grab().toImage(); }
  QWidget* Port() { return View->viewport(); }
  static int Grey(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)); }
  QString BarText(const char* id) {
    auto* label = Frame.findChild<QLabel*>(id);
    return label ? label->text() : QString("(none)");
  }
  // The value of the picture the view shows (at a whole zoom the layer's working dot picture)
  // at a column and row from the top.
  static int Shown(int x, int y) {
    const TShownImage shown = GetShownLyrImage(ReadLyrViewState(), false);
    const TImgBuf& img = *shown.Img;
    return img.GetPixel(static_cast<size_t>(img.Height - 1 - y) * img.Stride + x);
  }

  CMainFrame Frame;
  CKweltView* View = nullptr;
  std::string Picture;
};

TEST_F(KweltViewWindow, AnOpenedPictureShowsThroughTheRampAndTheCanvasAroundIt) {
  ASSERT_NE(gLayers, nullptr);
  ASSERT_EQ(View->ScrollPos(), (TViewPoint{0, 0}));
  const QImage img = Grab();
  const int clientW = std::min(View->ClientSize().x, kWidth);
  for (int x : {0, 1, 100, 299, clientW - 1}) {
    EXPECT_EQ(Grey(img, x, 10), Ramp(Shown(x, 10))) << x;
    EXPECT_EQ(Grey(img, x, 200), Ramp(Shown(x, 200))) << x;
  }
  // The canvas below the picture is medium grey.
  ASSERT_GT(View->ClientSize().y, kHeight + 2);
  EXPECT_EQ(img.pixel(5, kHeight + 2), qRgb(0xA0, 0xA0, 0xA0));
}

// When the current layer's picture (or its group's) goes, the view does not paint its last
// render of it again but renders anew; another layer's picture leaves the render be.
TEST_F(KweltViewWindow, ARenderOfAReleasedPictureIsNotShownAgain) {
  Grab();
  ASSERT_FALSE(gScreenBufs.IsRenderRequest);
  const int cur = gLayers->CurSlot;
  ViewServices().ReleaseLayerImage((cur + 1) % MAX_N_LAYERS);
  EXPECT_FALSE(gScreenBufs.IsRenderRequest);
  ViewServices().ReleaseLayerImage(cur);
  EXPECT_TRUE(gScreenBufs.IsRenderRequest);
  Grab();
  EXPECT_FALSE(gScreenBufs.IsRenderRequest);
}

TEST_F(KweltViewWindow, ZoomCommandsAndTheZoomBoxScaleThePictureWithoutSmoothing) {
  Frame.OnCommand(ID_ZOOM_200);
  EXPECT_EQ(XOptions.ZoomNormal, 200);
  EXPECT_EQ(View->TotalSize(), (TViewPoint{2 * kWidth, 2 * kHeight}));
  QImage img = Grab();
  for (int x : {0, 1, 2, 3, 100, 101, 501}) EXPECT_EQ(Grey(img, x, 20), Ramp(Shown(x / 2, 10))) << x;

  Frame.OnCommand(ID_ZOOM_DECREASE);  // 200 -> 150
  EXPECT_EQ(XOptions.ZoomNormal, 150);
  Frame.OnCommand(ID_ZOOM_PREVIOUS);
  EXPECT_EQ(XOptions.ZoomNormal, 200);

  QComboBox* box = Frame.GetInfoBar()->findChild<QComboBox*>("1001");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->currentText(), "200");
  box->lineEdit()->setText("50");
  QTest::keyClick(box->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(XOptions.ZoomNormal, 50);
  // At 50 % every second picture pixel shows: the gradient's own grey levels through the ramp.
  img = Grab();
  for (int x : {0, 10, 150, 299}) EXPECT_EQ(Grey(img, x, 20), Ramp(Gradient(2 * x + 1))) << x;
  EXPECT_EQ(img.pixel(kWidth / 2 + 3, 20), qRgb(0xA0, 0xA0, 0xA0));

  // Text that is no zoom changes nothing and the box shows the zoom in force again.
  box->lineEdit()->setText("75x");
  QTest::keyClick(box->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(XOptions.ZoomNormal, 50);
  EXPECT_EQ(box->currentText(), "50");
}

TEST_F(KweltViewWindow, CtrlAndTheKeypadPlusAndMinusStepTheZoom) {
  Frame.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame));
  QComboBox* box = Frame.GetInfoBar()->findChild<QComboBox*>("1001");
  ASSERT_NE(box, nullptr);
  box->lineEdit()->setText("300");
  QTest::keyClick(box->lineEdit(), Qt::Key_Return);
  ASSERT_EQ(box->currentText(), "300");
  // The commands' actions take their enabled state at idle time, as in the running program.
  Frame.OnIdleStep();
  const Qt::KeyboardModifiers keypad = Qt::KeypadModifier | Qt::ControlModifier;
  QTest::keyClick(&Frame, Qt::Key_Plus, keypad);
  EXPECT_EQ(box->currentText(), "400");
  EXPECT_EQ(XOptions.ZoomNormal, 400);
  QTest::keyClick(&Frame, Qt::Key_Minus, keypad);
  EXPECT_EQ(box->currentText(), "300");
}

void Wheel(QWidget* w, int delta, Qt::KeyboardModifiers mods) {
  const QPointF at(50, 50);
  QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
}

TEST_F(KweltViewWindow, TheWheelScrollsDownAndCtrlScrollsSideways) {
  Frame.OnCommand(ID_ZOOM_200);
  View->ScrollTo({0, 0});
  Wheel(Port(), -120, Qt::NoModifier);
  EXPECT_EQ(View->ScrollPos(), (TViewPoint{0, 40}));
  Wheel(Port(), -240, Qt::ControlModifier);
  EXPECT_EQ(View->ScrollPos(), (TViewPoint{80, 40}));
  EXPECT_EQ(XOptions.ZoomNormal, 200);  // Ctrl + wheel does not zoom
  const QImage img = Grab();
  EXPECT_EQ(Grey(img, 0, 0), Ramp(Shown(40, 20)));
}

TEST_F(KweltViewWindow, SpaceAndADragPanThePicture) {
  Frame.OnCommand(ID_ZOOM_200);
  View->ScrollTo({100, 100});
  View->setFocus();
  QTest::mouseMove(Port(), QPoint(300, 300));
  QTest::keyPress(View, Qt::Key_Space);
  QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
  QTest::mouseMove(Port(), QPoint(250, 280));
  QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 280));
  QTest::keyRelease(View, Qt::Key_Space);
  EXPECT_EQ(View->ScrollPos(), (TViewPoint{150, 120}));
  EXPECT_TRUE(IsRectEmpty(gSelection.Rect));
}

TEST_F(KweltViewWindow, ADragDrawsASelectionThatShiftMovesAndResizes) {
  QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
  QTest::mouseMove(Port(), QPoint(200, 120));
  QTest::mouseMove(Port(), QPoint(300, 250));
  QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));
  EXPECT_EQ(gSelection.Layer, gLayers->CurSlot);
  EXPECT_EQ(gSelection.Rect, (TRect{100, 50, 300, 250}));
  QImage img = Grab();
  // A white one-pixel outline just outside the left and top edges, on the right and bottom
  // ones' last pixels; the picture shows inside.
  EXPECT_EQ(img.pixel(99, 150), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(150, 49), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(299, 150), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(150, 249), qRgb(255, 255, 255));
  EXPECT_EQ(Grey(img, 150, 150), Ramp(Shown(150, 150)));

  // Shift inside moves it, Shift on the right edge resizes it.
  QTest::mousePress(Port(), Qt::LeftButton, Qt::ShiftModifier, QPoint(200, 150));
  QTest::mouseMove(Port(), QPoint(230, 140));
  QTest::mouseRelease(Port(), Qt::LeftButton, Qt::ShiftModifier, QPoint(230, 140));
  EXPECT_EQ(gSelection.Rect, (TRect{130, 40, 330, 240}));
  QTest::mousePress(Port(), Qt::LeftButton, Qt::ShiftModifier, QPoint(330, 140));
  QTest::mouseMove(Port(), QPoint(400, 140));
  QTest::mouseRelease(Port(), Qt::LeftButton, Qt::ShiftModifier, QPoint(400, 140));
  EXPECT_EQ(gSelection.Rect, (TRect{130, 40, 400, 240}));
}

TEST_F(KweltViewWindow, TheRectangleBeingDraggedIsXoredSoItShowsOnWhiteAndOnBlack) {
  struct Case {
    const char* name;
    uint8_t value;
  };
  // Points on the outline: the middle of each edge and each corner, where two edges meet and
  // must not flip the pixel back.
  const QPoint outline[] = {QPoint(99, 150), QPoint(150, 49), QPoint(299, 150), QPoint(150, 249),
                            QPoint(99, 49),  QPoint(299, 49), QPoint(99, 249),  QPoint(299, 249)};
  for (const Case& c : {Case{"white", 255}, Case{"black", 0}}) {
    SCOPED_TRACE(c.name);
    const std::string flat = Home.Path + "/" + c.name + ".bmp";
    ASSERT_TRUE(WritePicture(flat, kWidth, kHeight, [&c](int, int) { return c.value; }));
    Frame.OpenStartDocument(flat);
    QApplication::processEvents();
    const QImage before = Grab();
    const QRgb picture = before.pixel(150, 150);
    ASSERT_EQ(picture, qRgb(Ramp(c.value), Ramp(c.value), Ramp(c.value)));

    QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
    QTest::mouseMove(Port(), QPoint(200, 120));
    QTest::mouseMove(Port(), QPoint(300, 250));
    const QImage band = Grab();
    // Each edge is the picture with every colour bit flipped: near black on white, white on black.
    const QRgb flipped = qRgb(255 - qRed(picture), 255 - qGreen(picture), 255 - qBlue(picture));
    for (const QPoint at : outline) {
      EXPECT_EQ(band.pixel(at), flipped) << at.x() << "," << at.y();
      EXPECT_GE(std::abs(Grey(band, at.x(), at.y()) - qGray(picture)), 200) << at.x() << "," << at.y();
    }
    // The picture shows inside, also where the rectangle of the move before ran.
    EXPECT_EQ(band.pixel(150, 150), picture);
    EXPECT_EQ(band.pixel(199, 100), picture);
    EXPECT_EQ(band.pixel(150, 119), picture);

    QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));
    ASSERT_EQ(gSelection.Rect, (TRect{100, 50, 300, 250}));
    const QImage committed = Grab();
    for (const QPoint at : outline)
      EXPECT_EQ(committed.pixel(at), qRgb(255, 255, 255)) << at.x() << "," << at.y();
    ResetSelection();
  }
}

TEST_F(KweltViewWindow, ADragOnAPictureOfTenthMillimetrePixelsSelectsOnThatGrid) {
  TLayer& layer = gLayers->GetLyr(gLayers->CurSlot);
  layer.Material.CpStep = 1600;  // 0.1 mm a pixel
  QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(37, 21));
  QTest::mouseMove(Port(), QPoint(150, 100));
  QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(251, 222));
  ASSERT_EQ(gSelection.Layer, gLayers->CurSlot);
  for (int edge : {gSelection.Rect.left, gSelection.Rect.top, gSelection.Rect.right, gSelection.Rect.bottom})
    EXPECT_EQ(edge * layer.Material.CpStep % 1600, 0) << edge;
  EXPECT_EQ(gSelection.Rect, (TRect{37, 21, 251, 222}));
}

TEST_F(KweltViewWindow, TheSizeTextShowsThePictureAndThenTheSelection) {
  gLayers->GetLyr(gLayers->CurSlot).Material.CpStep = 1600;
  View->UpdateView(VIEW_UPDATE_SIZES);
  EXPECT_EQ(BarText("1214"), " 60.0 x 40.0 mm");
  QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
  QTest::mouseMove(Port(), QPoint(200, 120));
  // While the mouse draws, the text follows the rectangle.
  EXPECT_EQ(BarText("1214"), " 10.0 x 7.0 mm");
  QTest::mouseMove(Port(), QPoint(300, 250));
  QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));
  EXPECT_EQ(BarText("1214"), " 20.0 x 20.0 mm");
  // A selection dropped as too small gives the picture's size back.
  QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, QPoint(13, 13));
  EXPECT_TRUE(IsRectEmpty(gSelection.Rect));
  EXPECT_EQ(BarText("1214"), " 60.0 x 40.0 mm");
}

TEST_F(KweltViewWindow, TheStatusBarReadsOutThePointUnderTheMouse) {
  gLayers->GetLyr(gLayers->CurSlot).Material.CpStep = 1600;
  QTest::mouseMove(Port(), QPoint(25, 10));
  EXPECT_EQ(BarText("33197"), QString("2.5 : 1.0 : %1").arg(Shown(25, 10) + 1));
  XOptions.IsPixCoords = 1;
  Frame.OnCommand(ID_ZOOM_200);
  QTest::mouseMove(Port(), QPoint(51, 21));
  EXPECT_EQ(BarText("33197"), QString("25 : 10 : %1").arg(Shown(25, 10) + 1));
  // Off the picture the pane is empty.
  Frame.OnCommand(ID_ZOOM_100);
  QTest::mouseMove(Port(), QPoint(20, kHeight + 5));
  EXPECT_EQ(BarText("33197"), "");
}

TEST_F(KweltViewWindow, TheSelectedTonesTintThePictureAndTheRestStaysGrey) {
  TLayer& layer = gLayers->GetLyr(gLayers->CurSlot);
  XOptions.IsTonesEngraveOn = 1;
  // The tone groups of the levels 128 and up.
  layer.Material.SelTones0 = 0;
  layer.Material.SelTones1 = 0xFFFFFFFF;
  // The tint is drawn through the overlay buffer, which "Show halftones" makes.
  Frame.OnCommand(ID_SHOW_HALFTONES);
  ASSERT_EQ(XOptions.IsShowHalftones, 1);
  View->UpdateView(VIEW_RERENDER);
  const QImage img = Grab();
  int tinted = 0, grey = 0;
  for (int x = 0; x < kWidth; x += 7) {
    const int v = Shown(x, 30);
    const QRgb c = img.pixel(x, 30);
    const int g = Ramp(v);
    if (v >= 128) {
      // A fifth of the overlay's red ramp (working picture: 96 + v / 2) over the grey.
      const double red = 0.8 * g + 0.2 * (96 + v / 2);
      EXPECT_NEAR(qRed(c), red, 2.0) << x;
      EXPECT_NEAR(qGreen(c), 0.8 * g, 2.0) << x;
      EXPECT_NEAR(qBlue(c), 0.8 * g, 2.0) << x;
      ++tinted;
    } else {
      EXPECT_EQ(c, qRgb(g, g, g)) << x;
      ++grey;
    }
  }
  EXPECT_GT(tinted, 0);
  EXPECT_GT(grey, 0);
  // Without selected tones the picture is grey throughout.
  layer.Material.SelTones1 = 0;
  View->UpdateView(VIEW_RERENDER);
  const QImage plain = Grab();
  for (int x = 0; x < kWidth; x += 7) EXPECT_EQ(plain.pixel(x, 30), qRgb(Ramp(Shown(x, 30)), Ramp(Shown(x, 30)), Ramp(Shown(x, 30)))) << x;
}

TEST_F(KweltViewWindow, TheContourModesZoomFromOneHundredToOneHundredThousand) {
  QComboBox* box = Frame.GetInfoBar()->findChild<QComboBox*>("1001");
  ASSERT_NE(box, nullptr);
  Frame.Zoom().SetContourModes(true);
  EXPECT_EQ(box->itemText(0), "100000");
  EXPECT_EQ(Frame.Zoom().Lowest(), 100u);
  box->lineEdit()->setText("5000");
  QTest::keyClick(box->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(XOptions.ZoomNormal, 5000);
  box->lineEdit()->setText("50");
  QTest::keyClick(box->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(XOptions.ZoomNormal, 5000);
  // Back in the other modes the zoom falls into their range.
  Frame.Zoom().SetContourModes(false);
  EXPECT_EQ(Frame.Zoom().Highest(), 1000u);
  EXPECT_EQ(XOptions.ZoomNormal, 1000);
  EXPECT_EQ(box->itemText(0), "1000");
}

}  // namespace

namespace {

// The work region (held in work units) shows over the picture where it covers it while the
// picture lies wholly on the workpiece; over a picture that sticks out of it, not at all.
TEST_F(KweltViewWindow, TheWorkRegionShowsOverAPictureOnTheWorkpieceOnly) {
  TLayer& layer = gLayers->GetLyr(gLayers->CurSlot);
  const int64_t pitch = GetLyrPixelPitch(layer);
  ASSERT_GT(pitch, 0);
  const QImage plain = Grab();
  const QPoint outline[] = {QPoint(99, 150), QPoint(150, 49), QPoint(299, 150), QPoint(150, 249)};
  struct {
    const char* What;
    int32_t X;
    bool Shown;
  } cases[] = {
      {"on the workpiece", 0, true},
      {"sticking out on the right", static_cast<int32_t>(gDoc->Stone.Width - 100 * pitch), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    layer.X = c.X;
    // Picture pixels 100 .. 300 and 50 .. 250 of the layer where it is placed.
    gSelection.Layer = SEL_WORK_UNITS;
    gSelection.Rect = {static_cast<int32_t>(c.X + 100 * pitch), static_cast<int32_t>(50 * pitch),
                       static_cast<int32_t>(c.X + 300 * pitch), static_cast<int32_t>(250 * pitch)};
    View->UpdateView(VIEW_EVERYTHING);
    const QImage shown = Grab();
    for (const QPoint at : outline)
      EXPECT_EQ(shown.pixel(at), c.Shown ? qRgb(255, 255, 255) : plain.pixel(at))
          << at.x() << "," << at.y();
    // Inside the rectangle the picture stays as it is.
    EXPECT_EQ(shown.pixel(150, 150), plain.pixel(150, 150));
  }
  layer.X = 0;
}

}  // namespace
