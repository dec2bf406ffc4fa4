// Copy, Cut and Clear of the lines selected in the listing of a vector layer outside the layout
// view: the layer's G-code file is written from its drawing and read into the toolpath as the
// program does, and the selected lines give back the points they drew.

#include "document/clipboard/copy_toolpath.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "document/clipboard/clip_test_env.h"
#include "document/clipboard/copy_selection.h"
#include "document/undo/undo_record.h"
#include "document/undo/undo_redo.h"
#include "document/vectors/layer_gcode.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/services/toolpath_services.h"

namespace {

constexpr uint8_t kTpS = kPathPointTypeStart, kTpL = kPathPointTypeLine,
                  kTpB = kPathPointTypeBezier;

// The drawing, micrometres: a figure of a line, a curve, the curve's end again (the file leaves
// that move out) and a line down; then a figure of one line.
const std::vector<TPointF> kTpPoints = {{0, 0},        {10000, 0},    {12000, 0},
                                        {14000, 2000}, {14000, 4000}, {14000, 4000},
                                        {14000, 8000}, {20000, 0},    {30000, 0}};
const std::vector<uint8_t> kTpTypes = {kTpS, kTpL, kTpB, kTpB, kTpB, kTpL, kTpL, kTpS, kTpL};

// Its file, line by line: 0 the attribute line, 1..3 "T1M6", "G17", "G90", 4 the lift (the first
// point), 5 the plunge, 6 the line, 7 the curve, 8 the line down, 9 the lift (the second
// figure's first point), 10 the move there, 11 the plunge, 12 its line, 13 "M30".
class CopyToolpathTest : public TClipTest {
 protected:
  void SetUp() override {
    TClipTest::SetUp();
    TLayer& d = AddDrawing("d.kvx");
    d.VecPath->points = kTpPoints;
    d.VecPath->types = kTpTypes;
    d.VecW = 30000;
    d.VecH = 8000;
    gLayers->SetCurLyr(gLayers->GetLyrPos(d.Slot), true);
    Slot = d.Slot;
    LoadDrawingsFile();
  }
  TLayer& Drawing() { return gLayers->GetLyr(Slot); }
  // The drawing's G-code file, written and read into the toolpath.
  void LoadDrawingsFile() {
    const std::string file = HomeFile("d_ex.tap");
    TVecGFileSource source;
    source.nPoints = static_cast<int32_t>(Drawing().VecPath->points.size());
    ASSERT_EQ(1, WriteVecGFile(*Drawing().VecPath, file, source, 3, 2000));
    ASSERT_EQ(0, gToolpath.Read(std::fopen(file.c_str(), "rb"), file, false, false, 0, Slot));
    ASSERT_EQ(14, gToolpath.LineCount);
  }
  void SelectLines(int first, int last) { ToolpathServices().SetToolpathSelRange(first, last); }

  int Slot = -1;
  TToolpathServices Toolpath;
  TInstalledSeam<IToolpathServices> ToolpathInstalled{gToolpathServices, &Toolpath};
};

TEST_F(CopyToolpathTest, TheSelectedLinesCopyThePointsTheyDrew) {
  struct TCase {
    const char* What;
    int First, Last;
    std::vector<TPointF> Points;  // the copy, moved to its first point
    std::vector<uint8_t> Types;
  };
  const TCase cases[] = {
      {"a line: from the point it starts at", 6, 6, {{0, 0}, {10000, 0}}, {kTpS, kTpL}},
      {"a curve: whole, from the point before it",
       7,
       7,
       {{0, 0}, {2000, 0}, {4000, 2000}, {4000, 4000}},
       {kTpS, kTpB, kTpB, kTpB}},
      {"the lines after the curve, across two figures",
       8,
       12,
       {{0, 0}, {0, 4000}, {6000, -4000}, {16000, -4000}},
       {kTpS, kTpL, kTpS, kTpL}},
      {"the whole file", 0, 13, kTpPoints, kTpTypes},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    ResetClipState();
    SelectLines(c.First, c.Last);
    ASSERT_EQ(1, CopyToolpathSelection(CLIP_COPY));
    ASSERT_TRUE(IsOwnClipData());
    EXPECT_EQ(gClipState.VecPath->points, c.Points);
    EXPECT_EQ(gClipState.VecPath->types, c.Types);
    EXPECT_EQ(gClipState.Color, Drawing().Color);
    EXPECT_TRUE(ClipBmp().empty());
  }
  // Where the copy lay in the layout: the layer's place and the points' own.
  SelectLines(8, 12);
  ASSERT_EQ(1, CopyToolpathSelection(CLIP_COPY));
  EXPECT_EQ(gClipState.OrgX, Drawing().X + 14000 * 16);
  EXPECT_EQ(gClipState.OrgY, Drawing().Y);
  EXPECT_EQ(gClipState.ExtW, Drawing().X + 30000 * 16);
  EXPECT_EQ(gClipState.ExtH, Drawing().Y + 8000 * 16);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(CopyToolpathTest, LinesThatDrawNoSegmentGive667AndKeepTheClipboard) {
  const struct {
    const char* What;
    int First, Last;
  } cases[] = {
      {"the head of the file", 0, 3},
      {"the first lift and plunge", 4, 5},
      {"the second figure's lift and move", 9, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    ResetClipState();
    Ui.Answer(IDOK);
    SelectLines(c.First, c.Last);
    EXPECT_EQ(0, CopyToolpathSelection(CLIP_COPY));
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().back(), "Selected region is empty");
    EXPECT_FALSE(IsOwnClipData());
  }
}

TEST_F(CopyToolpathTest, ClearTakesThePointsOutAndOneUndoPutsThemBack) {
  struct TCase {
    const char* What;
    int First, Last;
    std::vector<TPointF> Points;  // the drawing after the Clear
    std::vector<uint8_t> Types;
    int32_t MovedX;  // how far the layer moved to keep the rest where it was
  };
  const TCase cases[] = {
      {"the first line: the rest starts at its end",
       6,
       6,
       {{0, 0},
        {2000, 0},
        {4000, 2000},
        {4000, 4000},
        {4000, 4000},
        {4000, 8000},
        {10000, 0},
        {20000, 0}},
       {kTpS, kTpB, kTpB, kTpB, kTpL, kTpL, kTpS, kTpL},
       10000 * 16},
      {"the lines after the curve: what is left of the second figure is too short",
       8,
       12,
       {{0, 0}, {10000, 0}, {12000, 0}, {14000, 2000}, {14000, 4000}, {14000, 4000}},
       {kTpS, kTpL, kTpB, kTpB, kTpB, kTpL},
       0},
      {"everything", 0, 13, {}, {}, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const int32_t x = Drawing().X;
    ResetClipState();
    LoadDrawingsFile();
    SelectLines(c.First, c.Last);
    ASSERT_EQ(1, CopyToolpathSelection(CLIP_CLEAR));
    EXPECT_FALSE(IsOwnClipData()) << "Clear copies nothing";
    EXPECT_EQ(Drawing().VecPath->points, c.Points);
    EXPECT_EQ(Drawing().VecPath->types, c.Types);
    EXPECT_EQ(Drawing().X, x + c.MovedX);
    EXPECT_EQ(gUndo.OpId, 837);
    UndoRedo(false, false);
    EXPECT_EQ(Drawing().VecPath->points, kTpPoints);
    EXPECT_EQ(Drawing().X, x);
  }
}

TEST_F(CopyToolpathTest, CutCopiesThenClears) {
  SelectLines(6, 6);
  ASSERT_EQ(1, CopyToolpathSelection(CLIP_COPY | CLIP_CLEAR));
  ASSERT_TRUE(IsOwnClipData());
  EXPECT_EQ(gClipState.VecPath->points, (std::vector<TPointF>{{0, 0}, {10000, 0}}));
  EXPECT_EQ(Drawing().VecPath->points.size(), 8u);
}

// The layout view copies by the selection rectangle; a raster layer has no drawing.
TEST_F(CopyToolpathTest, NothingHappensInTheLayoutViewOrOnARasterLayer) {
  SelectLines(6, 6);
  Frame.LayoutView = true;
  EXPECT_EQ(0, CopyToolpathSelection(CLIP_COPY));
  Frame.LayoutView = false;
  MakeUniformLayer(4, 4, 100);
  EXPECT_EQ(0, CopyToolpathSelection(CLIP_COPY));
  EXPECT_FALSE(IsOwnClipData());
  EXPECT_TRUE(Shown().empty());
}

}  // namespace
