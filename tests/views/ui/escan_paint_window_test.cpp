// The 2D work view while the edge-scan mode is on, painted offscreen: the grey client area, the
// machine field, the contour in its colour before and after cleaning, and the red crosses.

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
  QImage img(300, 200, QImage::Format_RGB32);
  {
    QPainter p(&img);
    DrawEdgeScanContour(p, Scan, gViewMapping, {0, 0}, {300, 200}, 13, true);
  }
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

}  // namespace
