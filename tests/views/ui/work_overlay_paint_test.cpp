// The overlays of running work painted offscreen over a grey canvas: the tool marker within its
// square, the progress labels only for values within 0 .. 100, the rest of a vector path from
// the frame worked, and the scanned surface's picture transparent where there is no height.

#include "views/ui/work_overlay_paint.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <climits>

namespace {

const QColor kOverlayCanvas(0xA0, 0xA0, 0xA0);

// An RGB32 image stores no alpha, so an untouched pixel reads back as the opaque grey and can be
// compared for equality.
QImage OverlayCanvas(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(kOverlayCanvas);
  return img;
}

// Every pixel that differs from the canvas lies in the rectangle; at least one differs.
bool ChangedOnlyWithin(const QImage& img, const QRect& r) {
  bool any = false;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      if (img.pixelColor(x, y) == kOverlayCanvas) continue;
      // One stray pixel fails the check at once. A picture without a changed pixel fails too,
      // because any stays false, so drawing nothing cannot pass.
      if (!r.contains(x, y)) return false;
      any = true;
    }
  return any;
}

TEST(WorkOverlayPaint, TheMarkerStaysInItsSquareAndFillsItsCentre) {
  TMarkerMap m;
  m.StepX = m.StepY = 1600;
  m.CpStep = 1600;
  m.Pic.Width = m.Pic.Height = 200;
  m.DpiX = 96;
  for (const uint32_t flags : {0u, 0x2u, 0x8u, MARKER_ARROW}) {
    QImage img = OverlayCanvas(200, 200);
    {
      // The painter has a block of its own: its destructor ends the painting before the pixels are
      // read.
      QPainter p(&img);
      DrawToolMarker(p, m, 100, 80, flags, 1, -1);
    }
    const TRect r = GetToolMarkerRect(m, 100, 80);
    EXPECT_EQ(r.right - r.left, 30);
    EXPECT_TRUE(ChangedOnlyWithin(img, QRect(r.left, r.top, 30, 30))) << flags;
    // The fill over the canvas: 0xA0FFB0B0 blended onto grey 0xA0.
    const QColor c = img.pixelColor(100, 80);
    // Alpha 0xA0 is 160 and leaves 95 of 255 to the canvas: red comes to 56000 / 255 = 219, green
    // to 43360 / 255 = 170. The tolerance of 2 allows for rounding while blending.
    EXPECT_NEAR(c.red(), (255 * 160 + 0xA0 * 95) / 255, 2) << flags;
    EXPECT_NEAR(c.green(), (0xB0 * 160 + 0xA0 * 95) / 255, 2) << flags;
  }
}

TEST(WorkOverlayPaint, LabelsPaintOnlyValuesWithinZeroToHundred) {
  TViewLabel label;
  label.Init(ViewLabelTop(0, 24), 373, 24, LABEL_TRACE_FORMAT, LABEL_TRACE_COLOUR, -1);
  const QFont font = ViewLabelFont(label, 3);
  // Covers x 5 to 377 and y 66 to 89, which leaves canvas on every side where paint outside the
  // label would show.
  const QRect rect(5, 100 - 34, 373, 24);
  for (const double value : {-1.0, 101.0, 0.0, 60.0}) {
    label.Value = value;
    QImage img = OverlayCanvas(400, 100);
    {
      QPainter p(&img);
      MeasureViewLabel(p, label, font, 3);
      DrawViewLabel(p, label, font, rect);
    }
    const bool painted = img != OverlayCanvas(400, 100);
    EXPECT_EQ(painted, value >= 0 && value <= 100) << value;
    if (value == 60.0) {
      EXPECT_TRUE(ChangedOnlyWithin(img, rect.adjusted(-1, -1, 2, 2)));
      // QRect::right() is left + width - 1, here 377, while the TRect is given the edge after the
      // last pixel, 378; hence the 1 added on the right and at the bottom.
      const TRect bar = label.BarRect({rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1});
      const int mid = (bar.top + bar.bottom) / 2;
      // At 60 percent a point 3 pixels in from the left end lies in the filled part and one 3
      // pixels in from the right end in the rest.
      const QColor done = img.pixelColor(bar.left + 3, mid);
      const QColor todo = img.pixelColor(bar.right - 3, mid);
      EXPECT_GT(done.red(), todo.red()) << "the filled part in the text colour, the rest fainter";
    }
  }
}

TEST(WorkOverlayPaint, TheVectorRemainderStartsAfterTheFrameWorked) {
  TVecPath path;
  // Two separate horizontal lines, at y = 20 and y = 60. Points 0 and 1 make the first, so frame 1
  // is its end.
  const std::pair<TPointF, uint8_t> pts[] = {{{10, 20}, kPathPointTypeStart}, {{90, 20}, kPathPointTypeLine},
                                             {{10, 60}, kPathPointTypeStart}, {{90, 60}, kPathPointTypeLine}};
  for (const auto& [pt, type] : pts) {
    path.points.push_back(pt);
    path.types.push_back(type);
  }
  QImage img = OverlayCanvas(100, 80);
  {
    QPainter p(&img);
    DrawVecRemainder(p, path, 1, {1, 0, 0}, img.rect(), 100);
  }
  EXPECT_EQ(img.pixelColor(50, 20), kOverlayCanvas) << "the figure worked already";
  EXPECT_NE(img.pixelColor(50, 60), kOverlayCanvas) << "the figure still to work";
}

TEST(WorkOverlayPaint, TheSurfacePictureIsTransparentWithoutHeight) {
  TScanSurfacePixels px;
  px.Width = 2;
  px.Height = 1;
  // INT_MAX stands for a point without height and must come out with alpha 0; 10 is the top of the
  // range 0 .. 10 and comes out with full red at alpha 160.
  px.Argb = {ScanSurfaceColour(INT_MAX, 0, 10), ScanSurfaceColour(10, 0, 10)};
  const QImage img = ScanSurfaceImage(px);
  ASSERT_EQ(img.size(), QSize(2, 1));
  EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
  EXPECT_EQ(img.pixelColor(1, 0).alpha(), 160);
  EXPECT_EQ(img.pixelColor(1, 0).red(), 255);
  EXPECT_TRUE(ScanSurfaceImage(TScanSurfacePixels{}).isNull());
}

}  // namespace
