// The 2D work view while the edge-scan mode is on, painted offscreen: the grey client area, the
// machine field, the contour in its colour before and after cleaning, the red crosses, the tool
// marker while a command runs, and the view's centre lines and rulers over it all.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "common/options/options_record.h"
#include "trace/escan/escan_record.h"
#include "views/mapping/view_mapping.h"
#include "views/render/escan_overlay.h"
#include "views/ui/escan_paint.h"
#include "views/ui/kwelt_view.h"
#include "views/ui/layout_paint.h"

namespace {

// One scan step is one pixel (steps of 100 work units at 0.01 pixels per unit) and the field's
// corner is at client pixel (10, 10): the points (0,0), (100,0), (100,100) land at (10,10),
// (110,10), (110,110).
class EScanPaintWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    TOptions o;
    InitEScan(Scan, 1600, 1600, o);
    for (Txy pt : {Txy{0, 0}, Txy{100, 0}, Txy{100, 100}}) {
      TEScanPt& p = Scan.Points[static_cast<size_t>(Scan.NPoints++)];
      p.pt = p.ptc = pt;
      p.rc = 10;
    }
    Scan.NArCirc = Scan.NPoints;
    SavedMapping = gViewMapping;
    gViewMapping = TViewMapping{};
    gViewMapping.Left = gViewMapping.Top = 10;
    gViewMapping.Scale = 0.01;
    View.resize(300, 200);
    gEScan = &Scan;
  }
  void TearDown() override {
    gEScan = nullptr;
    gViewMapping = SavedMapping;
  }
  QImage Grab() { return View.viewport()->grab().toImage(); }
  // The scene of a 300 x 200 client area at 96 dpi without scrolling.
  static TLayoutScene Scene() {
    TLayoutScene s;
    s.Client = {300, 200};
    s.Map = gViewMapping;
    s.DpiX = s.DpiY = 96;
    s.Margins = MakeViewMargins(96, 96);
    return s;
  }
  // Paints the scan as the view does into an image of its own.
  QImage Paint(bool commandRuns) {
    QImage img(300, 200, QImage::Format_RGB32);
    QPainter p(&img);
    DrawEdgeScanContour(p, Scan, Scene(), 13, commandRuns);
    return img;
  }
  // Whether the pixel is within 2 of the colour in every channel.
  static bool Near(QRgb got, QRgb want) {
    return std::abs(qRed(got) - qRed(want)) <= 2 && std::abs(qGreen(got) - qGreen(want)) <= 2 &&
           std::abs(qBlue(got) - qBlue(want)) <= 2;
  }
  // Whether the colour shows on the column x within a pixel of row y (the pen is 2 wide).
  static bool OnRow(const QImage& img, int x, int y, QRgb want) {
    for (int dy = -1; dy <= 1; ++dy)
      if (Near(img.pixel(x, y + dy), want)) return true;
    return false;
  }
  static bool OnColumn(const QImage& img, int x, int y, QRgb want) {
    for (int dx = -1; dx <= 1; ++dx)
      if (Near(img.pixel(x + dx, y), want)) return true;
    return false;
  }

  TEScan Scan;
  TViewMapping SavedMapping;
  CKweltView View;
};

// The raw pen, 0xB0FF6000, over the field's 0xE8E8E8.
QRgb RawOnField() {
  const int a = 0xB0;
  auto mix = [a](int c) { return (c * a + 0xE8 * (255 - a) + 127) / 255; };
  return qRgb(mix(0xFF), mix(0x60), mix(0x00));
}

TEST_F(EScanPaintWindow, ThePointsAsTheyComeAreJoinedAndCrossedOnTheField) {
  const QImage img = Grab();
  EXPECT_EQ(img.pixel(5, 5), qRgb(0xA0, 0xA0, 0xA0));     // outside the field
  EXPECT_EQ(img.pixel(200, 60), qRgb(0xE8, 0xE8, 0xE8));  // the field
  EXPECT_TRUE(OnRow(img, 60, 10, RawOnField()));
  EXPECT_TRUE(OnColumn(img, 110, 60, RawOnField()));
  // Not closed yet: nothing on the diagonal back to the start.
  EXPECT_EQ(img.pixel(60, 60), qRgb(0xE8, 0xE8, 0xE8));
  EXPECT_EQ(img.pixel(10, 11), qRgb(0xFF, 0, 0));
  EXPECT_EQ(img.pixel(111, 110), qRgb(0xFF, 0, 0));
}

TEST_F(EScanPaintWindow, TheCleanedContourIsClosedInItsOwnColour) {
  Scan.Order = {2, 0, 1};
  Scan.NOrder = 3;
  const QImage img = Grab();
  const QRgb order = ESCAN_ORDER_COLOUR & 0xFFFFFF;
  EXPECT_TRUE(OnRow(img, 60, 10, qRgb(qRed(order), qGreen(order), qBlue(order))));
  EXPECT_TRUE(OnColumn(img, 110, 60, qRgb(qRed(order), qGreen(order), qBlue(order))));
  EXPECT_TRUE(OnColumn(img, 60, 60, qRgb(qRed(order), qGreen(order), qBlue(order))));
  EXPECT_EQ(img.pixel(10, 11), qRgb(0xFF, 0, 0));
}

TEST_F(EScanPaintWindow, TheCircleInProgressAndTheLabelAreDrawnWhileACommandRuns) {
  Scan.CircX = 200;
  Scan.CircY = 60;
  Scan.CircR = 30;
  const QImage img = Paint(true);
  EXPECT_EQ(img.pixel(211, 70), qRgb(0xFF, 0, 0));  // the cross at its centre
  // The grey ring 30 pixels right of the centre.
  bool ring = false;
  for (int dx = -1; dx <= 1; ++dx)
    ring = ring || qRed(img.pixel(240 + dx, 70)) < 0xC0;
  EXPECT_TRUE(ring);
  // The label ends 10 pixels left of the right edge, above the bottom: some red there.
  int red = 0;
  for (int y = 200 - 20; y < 200; ++y)
    for (int x = 200; x < 290; ++x)
      if (qRed(img.pixel(x, y)) > 0xC0 && qGreen(img.pixel(x, y)) < 0x60) ++red;
  EXPECT_GT(red, 0);
  for (int y = 0; y < 200; ++y) EXPECT_NE(img.pixel(295, y), qRgb(0xFF, 0, 0)) << y;
}

// Whether a pixel within one of (x, y) shows the marker's pink fill or its red pen over the
// field.
bool MarkerNear(const QImage& img, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const QRgb c = img.pixel(x + dx, y + dy);
      if (qRed(c) > 0xF0 && qGreen(c) < 0xD8 && qBlue(c) < 0xD8) return true;
    }
  return false;
}

TEST_F(EScanPaintWindow, TheToolMarkerShowsWhereTheHeadIsWhileACommandRuns) {
  Scan.Pos = {200, 60};  // client (210, 70)
  EXPECT_FALSE(MarkerNear(Paint(false), 210, 70));
  EXPECT_EQ(Scan.PosPrev, Txy{});
  EXPECT_TRUE(MarkerNear(Paint(true), 210, 70));
  EXPECT_EQ(Scan.PosPrev, (Txy{200, 60}));
  // Standing still it shows in the same place.
  EXPECT_TRUE(MarkerNear(Paint(true), 210, 70));
  EXPECT_FALSE(MarkerNear(Paint(true), 150, 150));
}

TEST_F(EScanPaintWindow, TheCentreLinesAndTheRulersAreDrawnOverTheScan) {
  // The field from (10, 10) to (292, 192): its centre lines at x 150 and y 100.
  gViewMapping.Right = gViewMapping.FieldEndX = 292;
  gViewMapping.Bottom = gViewMapping.FieldEndY = 192;
  gViewMapping.FieldOrgX = gViewMapping.FieldOrgY = 10;
  const QImage img = Grab();
  // The centre line is dotted in 0xA0F0F0C0 over the field's 0xE8E8E8.
  int dots = 0;
  for (int y = 120; y < 190; ++y) dots += Near(img.pixel(150, y), qRgb(237, 237, 207)) ? 1 : 0;
  EXPECT_GE(dots, 10);
  int across = 0;
  for (int x = 160; x < 280; ++x) across += Near(img.pixel(x, 100), qRgb(237, 237, 207)) ? 1 : 0;
  EXPECT_GE(across, 10);
  // The rulers' axes run along the margins, the X axis over the contour's right side.
  const TViewMargins margins = MakeViewMargins(View.logicalDpiX(), View.logicalDpiY());
  const QRgb ruler = qRgb(0xF0, 0xF0, 0xC0);
  for (int y = 30; y < 180; ++y) EXPECT_EQ(img.pixel(margins.Left - 1, y), ruler) << y;
  EXPECT_EQ(img.pixel(110, margins.Top - 1), ruler);
  EXPECT_EQ(img.pixel(200, margins.Top - 1), ruler);
}

}  // namespace
