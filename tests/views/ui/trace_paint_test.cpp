// The trace overlay painted offscreen over a grey canvas, as the 2D view paints it for the
// Frames panel: the lines still to engrave in the current cell and after it, the shade, the
// cell's outline, and the look while a contour trace exists.

#include "views/ui/trace_paint.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "trace/frame_set.h"
#include "trace/trace_kinds.h"

namespace {

const QColor kPaintCanvas(0xA0, 0xA0, 0xA0);

// Lines run forward from x 10 to 60; the move into a cell ends at its first line's start.
TFrame PaintFrame(int16_t kind, int32_t cell, int32_t row) {
  TFrame f{};
  f.kind = kind;
  f.line = cell;
  f.x = kind == FRM_LINE ? 60 : 10;
  f.y = row;
  if (kind == FRM_LINE) f.l = {10, 50, row};
  return f;
}

// Three cells of ten rows each (rows 10, 30 and 50 onward), x 10 .. 59; one X step is one
// pixel, 100 % in a 120 x 80 client.
class TracePaint : public ::testing::Test {
 protected:
  void SetUp() override {
    gFrameSet.Reset(false);
    TFrameList& list = gFrameSet.Lists[TR_BMP];
    list.InitArray();
    int n = 0;
    list.SetFrame(n++, PaintFrame(FRM_START, 0, 0));
    for (int cell = 0; cell < 3; ++cell) {
      if (cell > 0) list.SetFrame(n++, PaintFrame(FRM_MOVE, cell, 10 + 20 * cell));
      if (cell == 1) Current = n;
      for (int r = 0; r < 10; ++r) list.SetFrame(n++, PaintFrame(FRM_LINE, cell, 10 + 20 * cell + r));
    }
    list.SetFrame(n++, PaintFrame(FRM_END, 2, 0));
    gFrameSet.State = TRS_READY;
    gFrameSet.Rect = {0, 0, 120, 80};
    V.Pic.Zoom = 100;
    V.Pic.ClientWidth = 120;
    V.Pic.ClientHeight = 80;
    V.Pic.Width = V.Pic.Height = 100;
    V.StepLenX = V.StepLenY = V.CpStep = 1600;
  }
  void TearDown() override { gFrameSet.Reset(false); }

  QImage Paint(int shading) {
    QImage img(120, 80, QImage::Format_RGB32);
    img.fill(kPaintCanvas);
    QPainter p(&img);
    TTraceFacts facts;
    for (int k = 0; k < TRACE_KIND_COUNT; ++k) facts.HasFrames[k] = gFrameSet.HasFrames(k);
    facts.PanelOpen = true;
    facts.PanelKind = TR_BMP;
    facts.PanelFrame = Current;
    PaintTraceDisplay(p, ChooseTraceDisplay(facts), shading, V);
    return img;
  }
  static bool Canvas(const QImage& img, int x, int y) { return img.pixelColor(x, y) == kPaintCanvas; }
  // Tinted toward the cell colour (cyan) or the colour of later cells (magenta).
  static bool Cyan(const QImage& img, int x, int y) {
    const QColor c = img.pixelColor(x, y);
    return c.red() + 20 < c.green() && c.green() == c.blue();
  }
  static bool Magenta(const QImage& img, int x, int y) {
    const QColor c = img.pixelColor(x, y);
    return c.red() > c.green() + 20 && c.blue() > c.green();
  }

  TTraceView V;
  int Current = 0;
};

TEST_F(TracePaint, LinesStillToEngraveAndTheCellOutline) {
  const QImage img = Paint(0);
  EXPECT_TRUE(Canvas(img, 30, 15)) << "cells already engraved are not drawn";
  EXPECT_TRUE(Cyan(img, 30, 30)) << "the current frame";
  EXPECT_TRUE(Cyan(img, 30, 37)) << "the rest of the current cell";
  EXPECT_TRUE(Magenta(img, 30, 55)) << "a later cell";
  EXPECT_TRUE(Canvas(img, 30, 70)) << "below the trace";
  // The outline runs down the cell's left ends, just outside the lines.
  EXPECT_TRUE(Cyan(img, 9, 37));
  EXPECT_TRUE(Canvas(img, 5, 37));
  EXPECT_TRUE(Canvas(img, 9, 55)) << "later cells are not outlined";
  // The highlighted frame's outline in the pen colour around the current line.
  const QColor pen = img.pixelColor(30, 27);
  EXPECT_GT(pen.red(), pen.green() + 40) << "highlight above the current line";
}

TEST_F(TracePaint, ShadeCoversLinesNotYetReached) {
  const QImage img = Paint(1);
  // Line alpha 0, shade 0xFF: the lines after the current frame turn black, the current frame
  // keeps the picture.
  EXPECT_EQ(img.pixelColor(30, 37), QColor(0, 0, 0));
  EXPECT_EQ(img.pixelColor(30, 55), QColor(0, 0, 0));
  EXPECT_EQ(img.pixelColor(30, 31), QColor(0, 0, 0));
  EXPECT_NE(img.pixelColor(30, 30), QColor(0, 0, 0)) << "the current frame is not shaded";
}

TEST_F(TracePaint, WithAContourTheWholeTraceInTheCellColourWithoutOutline) {
  TFrameList& contour = gFrameSet.Lists[TR_CONT];
  contour.InitArray();
  contour.SetFrame(0, PaintFrame(FRM_START, 0, 0));
  contour.SetFrame(1, PaintFrame(FRM_MOVE, 0, 0));
  const QImage img = Paint(0);
  EXPECT_TRUE(Cyan(img, 30, 15)) << "drawn from frame 0";
  EXPECT_TRUE(Cyan(img, 30, 37));
  EXPECT_TRUE(Cyan(img, 30, 55));
  EXPECT_TRUE(Canvas(img, 9, 37)) << "no cell outline";
}

}  // namespace
