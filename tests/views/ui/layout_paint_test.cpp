#include "views/ui/layout_paint.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

constexpr uint32_t LP_WHITE = 0xFFFFFFFF;

// A 400 x 600 mm workpiece at 1 pixel per 2 mm, its left top at (100, 50) of a 400 x 400
// client, rulers in a 60 x 30 margin.
TLayoutScene LayoutTestScene() {
  TLayoutScene s;
  s.Client = {400, 400};
  s.Margins = {60, 30, 2, 2};
  s.Map.Scale = 1.0 / 32000;
  s.Map.Left = s.Map.FieldOrgX = 100;
  s.Map.Top = s.Map.FieldOrgY = 50;
  s.Map.Right = s.Map.FieldEndX = 300;
  s.Map.Bottom = s.Map.FieldEndY = 350;
  s.Outline = {{0, 0}, {400000, 0}, {400000, 600000}, {0, 600000}};
  s.ZeroX = s.ZeroY = 0;
  s.XCaption = RulerCaption(true, false);
  s.YCaption = RulerCaption(false, false);
  return s;
}

QImage PaintLayout(const TLayoutScene& s) {
  QImage img(s.Client.x, s.Client.y, QImage::Format_ARGB32);
  img.fill(Qt::black);
  TLayoutPainter painter;
  QPainter p(&img);
  painter.Paint(p, s);
  return img;
}

uint32_t At(const QImage& img, int x, int y) { return img.pixel(x, y); }

bool IsCanvas(const QImage& img, int x, int y) { return At(img, x, y) == LAYOUT_CANVAS; }

// Whether the ruler's tick stands at row y (3 pixels left of the axis).
bool TickAt(const QImage& img, const TLayoutScene& s, int y) { return !IsCanvas(img, s.Margins.Left - 3, y); }

}  // namespace

TEST(LayoutPaint, WorkpieceFillByCanvasColour) {
  for (auto [canvas, want] : {std::pair{1, 0xFFFFFFFFu}, {2, 0xFFF5F5DCu}, {0, 0xFF303030u}}) {
    TLayoutScene s = LayoutTestScene();
    s.CanvasColor = canvas;
    const QImage img = PaintLayout(s);
    EXPECT_EQ(At(img, 150, 120), want) << canvas;
    EXPECT_TRUE(IsCanvas(img, 350, 120)) << canvas;
  }
}

TEST(LayoutPaint, TwoPointOutlineDrawsNeitherFillNorOutline) {
  TLayoutScene s = LayoutTestScene();
  s.Outline = {{0, 0}, {400000, 600000}};
  const QImage img = PaintLayout(s);
  for (int x = 95; x < 300; x += 7) EXPECT_TRUE(IsCanvas(img, x, 120)) << x;
  EXPECT_TRUE(IsCanvas(img, 100, 120));
}

TEST(LayoutPaint, OutlinePenAndTheCrossingPen) {
  TLayoutScene s = LayoutTestScene();
  QImage img = PaintLayout(s);
  EXPECT_EQ(At(img, 300, 120), LAYOUT_OUTLINE);
  EXPECT_FALSE(At(img, 302, 120) == LAYOUT_CROSSED);
  EXPECT_TRUE(IsCanvas(img, 302, 120));
  s.CrossedWhole = true;
  img = PaintLayout(s);
  for (int x = 298; x <= 301; ++x) EXPECT_EQ(At(img, x, 120), LAYOUT_CROSSED) << x;
  // Crossed segments are drawn only beside the image frame and when the whole is not flagged.
  s.CrossedWhole = false;
  s.CrossedSegments = {{{0, 100000}, {0, 300000}}};
  img = PaintLayout(s);
  EXPECT_EQ(At(img, 100, 120), LAYOUT_OUTLINE);
  s.HasFrame = true;
  s.FrameX = s.FrameY = 1600000;
  s.FrameW = s.FrameH = 1600000;
  img = PaintLayout(s);
  EXPECT_EQ(At(img, 100, 120), LAYOUT_CROSSED);
  EXPECT_EQ(At(img, 101, 120), LAYOUT_CROSSED);
}

TEST(LayoutPaint, PlacementLimitSquareOnlyWhenItsBorderIsInTheWindow) {
  // Zoom 99 and the square's border 100 pixels around the mapped origin at (200, 200).
  TLayoutScene s = LayoutTestScene();
  s.Outline.clear();
  s.Map.Left = s.Map.Right = s.Map.Top = s.Map.Bottom = 200;
  s.Map.Scale = 100.0 / 40000000;
  const auto borderDrawn = [](const QImage& img) {
    int marks = 0;
    for (int x = 120; x < 190; ++x) marks += !IsCanvas(img, x, 100);
    return marks > 0;
  };
  s.LayoutZoom = 99;
  EXPECT_TRUE(borderDrawn(PaintLayout(s)));
  s.LayoutZoom = 100;
  EXPECT_FALSE(borderDrawn(PaintLayout(s)));
  // A square around the whole window has no border in it.
  s.LayoutZoom = 99;
  s.Map.Scale = 1000.0 / 40000000;
  const QImage img = PaintLayout(s);
  int marks = 0;
  for (int y = 40; y < 390; ++y)
    for (int x = 70; x < 390; x += 50)
      if (x != 199 && y != 199 && x != 200 && y != 200) marks += !IsCanvas(img, x, y) && !IsCanvas(img, x + 1, y);
  EXPECT_EQ(marks, 0);
}

TEST(LayoutPaint, RulersStepInTheirUnit) {
  // 4 pixels per millimetre: millimetre ticks every 20 mm (80 px), inch ticks every 0.5 inch
  // (50.8 px).
  TLayoutScene s = LayoutTestScene();
  s.Outline.clear();
  s.Map.Scale = 4.0 / 16000;
  QImage img = PaintLayout(s);
  EXPECT_TRUE(TickAt(img, s, s.Map.Top + 80));
  EXPECT_FALSE(TickAt(img, s, s.Map.Top + 51));
  s.Inches = true;
  img = PaintLayout(s);
  EXPECT_TRUE(TickAt(img, s, s.Map.Top + 51));
  EXPECT_TRUE(TickAt(img, s, s.Map.Top + 102));
  EXPECT_FALSE(TickAt(img, s, s.Map.Top + 80));
  EXPECT_EQ(RulerCaption(false, true), QStringLiteral("Y,\""));
  EXPECT_EQ(RulerCaption(true, false), QStringLiteral("X,mm"));
}

TEST(LayoutPaint, RulersFromTheZeroPoint) {
  TLayoutScene s = LayoutTestScene();
  s.Outline.clear();
  s.Map.Scale = 4.0 / 16000;
  s.ZeroX = 16000 * 60;  // 240 px right of the field, clear of the ruler
  s.ZeroY = 4000 * 37;   // 37 px below the field's top
  QImage img = PaintLayout(s);
  EXPECT_FALSE(TickAt(img, s, s.Map.Top + 37));
  s.FromZero = true;
  img = PaintLayout(s);
  EXPECT_TRUE(TickAt(img, s, s.Map.Top + 37));
  EXPECT_TRUE(TickAt(img, s, s.Map.Top + 37 + 80));
  // The layout edit mode draws the rulers green.
  s.EditMode = true;
  img = PaintLayout(s);
  EXPECT_EQ(At(img, s.Margins.Left - 1, 200), LAYOUT_RULER_EDIT);
  s.EditMode = false;
  img = PaintLayout(s);
  EXPECT_EQ(At(img, s.Margins.Left - 1, 200), LAYOUT_RULER);
}

TEST(LayoutPaint, ImageFrameAndZeroCross) {
  TLayoutScene s = LayoutTestScene();
  s.HasFrame = true;
  s.TransformMode = true;
  s.FrameX = s.FrameY = 1600000;  // 50 px in
  s.FrameW = 3200000;
  s.FrameH = 1600000;
  s.FrameScale = 1.5;  // 150 x 75 px
  EXPECT_EQ(LayoutFrameRect(s), QRect(QPoint(150, 100), QPoint(300, 175)));
  s.ZeroX = 4800000;  // (250, 250)
  s.ZeroY = 6400000;
  const QImage img = PaintLayout(s);
  const QColor frame = QColor::fromRgba(At(img, 150, 140));
  EXPECT_GT(frame.green(), frame.red() + 20);
  EXPECT_GT(frame.green(), frame.blue() + 20);
  const QColor cross = QColor::fromRgba(At(img, 250, 250));
  EXPECT_GT(cross.red(), cross.green() + 80);
  const QColor arm = QColor::fromRgba(At(img, 250, 243));
  EXPECT_GT(arm.red(), arm.green() + 80);
  EXPECT_EQ(At(img, 250, 230), LP_WHITE);
}

TEST(LayoutPaint, MergedPictureAtTheMappedCornerAndTheCachedBackground) {
  TLayoutScene s = LayoutTestScene();
  QImage merged(20, 20, QImage::Format_ARGB32);
  merged.fill(Qt::red);
  s.Merged = &merged;
  QImage img(400, 400, QImage::Format_ARGB32);
  TLayoutPainter painter;
  {
    QPainter p(&img);
    painter.Paint(p, s);
  }
  EXPECT_EQ(At(img, 105, 55), 0xFFFF0000u);
  EXPECT_TRUE(painter.HasBackground());
  // Scrolled by 30 pixels: the background is built anew where the workpiece now lies.
  s.Scroll = {30, 0};
  {
    QPainter p(&img);
    painter.Paint(p, s);
  }
  EXPECT_EQ(At(img, 75, 55), 0xFFFF0000u);
  EXPECT_EQ(At(img, 265, 120), LP_WHITE);
  EXPECT_TRUE(IsCanvas(img, 280, 120));
}

TEST(LayoutPaint, PictureOutlineBesideTheImageFrame) {
  TLayoutScene s = LayoutTestScene();
  s.CanvasColor = 0;
  // A 40 mm square from (160 mm, 200 mm): its top edge on row 150, from column 180 to 200.
  s.PicOriginX = 160 * 16000;
  s.PicOriginY = 200 * 16000;
  s.PicOutline = {{0, 0}, {40000, 0}, {40000, 40000}, {0, 40000}};
  const auto marks = [](const QImage& img) {
    int n = 0;
    for (int x = 182; x < 198; ++x) n += img.pixel(x, 150) != WorkpieceFillColour(0);
    return n;
  };
  EXPECT_EQ(marks(PaintLayout(s)), 0);
  s.HasFrame = true;
  s.FrameX = s.FrameY = 0;
  s.FrameW = s.FrameH = 16000;
  EXPECT_GT(marks(PaintLayout(s)), 0);
}

// The region from (50, 40) to (150, 120) mm: view pixels 125..175 by 70..110 at the test's
// mapping, its outline one pixel out at the left and top and on the last pixel inside at the
// right and bottom; scrolled, it moves with the field.
TEST(LayoutPaint, WorkRegionOutline) {
  TLayoutScene s = LayoutTestScene();
  s.Region = QRect(QPoint(125, 70), QPoint(174, 109));
  for (const TViewPoint scroll : {TViewPoint{0, 0}, TViewPoint{10, 20}}) {
    s.Scroll = scroll;
    const QImage img = PaintLayout(s);
    const int dx = -scroll.x, dy = -scroll.y;
    EXPECT_EQ(LayoutRegionOutline(s), QRect(QPoint(124 + dx, 69 + dy), QPoint(174 + dx, 109 + dy)));
    for (const QPoint pt : {QPoint(124, 90), QPoint(174, 90), QPoint(150, 69), QPoint(150, 109)})
      EXPECT_EQ(At(img, pt.x() + dx, pt.y() + dy), LAYOUT_REGION) << pt.x() << "," << pt.y() << " scroll " << scroll.x;
    for (const QPoint pt : {QPoint(123, 90), QPoint(175, 90), QPoint(150, 68), QPoint(150, 110), QPoint(150, 90)})
      EXPECT_EQ(At(img, pt.x() + dx, pt.y() + dy), LP_WHITE) << pt.x() << "," << pt.y() << " scroll " << scroll.x;
  }
  // A layer's selection takes the other kind's colour.
  s.Scroll = {0, 0};
  s.RegionOfLayer = true;
  EXPECT_EQ(At(PaintLayout(s), 124, 90), LAYOUT_LAYER_SEL);
  s.Region.reset();
  EXPECT_EQ(At(PaintLayout(s), 124, 90), LP_WHITE);
}
