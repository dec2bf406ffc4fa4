#include "views/render/trace_overlay.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "link/wire/mx_codes.h"
#include "trace/frames/frame_list.h"
#include "trace/trace_kinds.h"

namespace {

TEST(TraceShade, ShadingPicksLineAndShadeAlpha) {
  const struct {
    int shading;
    TTraceShade want;
  } cases[] = {{1, {0, 0xFF}}, {2, {24, 0x80}}, {3, {24, 0x20}}, {4, {0, 0}},
               {0, {64, 0}},   {5, {64, 0}},    {-1, {64, 0}}};
  for (const auto& c : cases) EXPECT_EQ(TraceShadeAlphas(c.shading), c.want) << c.shading;
  EXPECT_EQ(WithAlpha(TRACE_TODO_RGB, 64), 0x40C00060u);
  EXPECT_EQ(WithAlpha(TRACE_CELL_RGB, 64), 0x40009090u);
}

TEST(TraceShade, RasterOverlayPlanFollowsTheContourTrace) {
  EXPECT_FALSE(PlanRasterOverlay(false, false, 5).Draw);
  EXPECT_FALSE(PlanRasterOverlay(false, true, 5).Draw);
  // Without a contour: the current cell around the frame, later cells in their own colour, the
  // cell outlined.
  EXPECT_EQ(PlanRasterOverlay(true, false, 5), (TRasterOverlayPlan{true, 5, TRACE_TODO_RGB, true}));
  // With one: everything from frame 0 in the cell colour, no outline.
  EXPECT_EQ(PlanRasterOverlay(true, true, 5), (TRasterOverlayPlan{true, 0, TRACE_CELL_RGB, false}));
}

// Frame 0 starts cell 0; cell 0 has rows 0 and 1, cell 1 a move and rows 2 and 3, cell 2 row 4
// and the end.
class TraceFillRange : public ::testing::Test {
 protected:
  TraceFillRange() {
    const int16_t kinds[] = {FRM_START, FRM_LINE, FRM_LINE, FRM_MOVE, FRM_LINE, FRM_LINE, FRM_LINE, FRM_END};
    const int32_t cells[] = {0, 0, 0, 1, 1, 1, 2, 2};
    List.InitArray();
    for (int i = 0; i < 8; ++i) {
      TFrame f{};
      f.kind = kinds[i];
      f.line = cells[i];
      List.SetFrame(i, f);
    }
  }
  TFrameList List;
};

TEST_F(TraceFillRange, CurrentCellOrTheCellsAfterIt) {
  const struct {
    int f;
    bool currentOnly;
    TFrameRange want;
  } cases[] = {
      {1, true, {1, 3}},   // from the frame to its cell's end
      {2, true, {2, 3}},   // the frame itself first, not the cell's first frame
      {0, true, {0, 3}},   // frame 0 belongs to the first cell
      {4, true, {4, 6}},   //
      {1, false, {3, 8}},  // the next cell's first frame to the list's end
      {4, false, {6, 8}},  //
      {6, false, {0, 0}},  // the last cell has no next one
      {-1, true, {0, 0}},  // frames that do not exist
      {8, false, {0, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LineFillRange(List, c.f, c.currentOnly), c.want) << c.f << " " << c.currentOnly;
  TFrameList empty;
  empty.InitArray();
  EXPECT_EQ(LineFillRange(empty, 0, true), TFrameRange{});
}

TEST(TraceLineTrim, RampsMoveTheEndsInOrMeetInTheMiddle) {
  const struct {
    int32_t start, end, ramp, wantStart, wantEnd;
    bool collapsed;
  } cases[] = {
      {0, 100, 30, 30, 70, false},   // forward line
      {100, 0, 30, 70, 30, false},   // backward line
      {0, 100, 50, 50, 50, false},   // exactly two ramps: the ends meet, the line is not short
      {0, 100, 51, 50, 50, true},    // shorter than two ramps
      {40, 47, 4, 43, 43, true},     // odd length: the half is truncated
      {47, 40, 4, 43, 43, true},     // the same line backward
      {0, 100, 0, 0, 100, false},    // no ramp
  };
  for (const auto& c : cases) {
    int32_t s = c.start, e = c.end;
    EXPECT_EQ(TrimLineEnds(s, e, c.ramp), c.collapsed) << c.start << ".." << c.end << " ramp " << c.ramp;
    EXPECT_EQ(s, c.wantStart) << c.start << ".." << c.end;
    EXPECT_EQ(e, c.wantEnd) << c.start << ".." << c.end;
  }
}

TEST(TraceLineTrim, ShortLinesAreOneSolidRectangle) {
  // A line shorter than two ramps: its collapsed middle is far narrower, still one rectangle.
  EXPECT_FALSE(IsLineDrawnSplit(true, 44, 4));
  EXPECT_TRUE(IsLineDrawnSplit(false, 44, 4));
  EXPECT_TRUE(IsLineDrawnSplit(false, 11, 4));
  EXPECT_FALSE(IsLineDrawnSplit(false, 10, 4));
}

TFrame Move(int16_t kind, uint16_t flags) {
  TFrame f{};
  f.kind = kind;
  f.flags = flags;
  return f;
}

TEST(TraceStroke, MovesByKindFlagsAndZoom) {
  const struct {
    TFrame frame;
    int flags, zoom;
    TFrameStroke want;
  } cases[] = {
      // Vector moves: straight, yellow unless highlighted, dotted at a figure's start, wider
      // with the zoom.
      {Move(FRM_MOVE, FRF_VEC), 0, 100, {TRACE_VEC_MOVE, 2, false, true, false}},
      {Move(FRM_MOVE, FRF_VEC), TDF_HIGHLIGHT, 100, {TRACE_PEN, 2, false, true, false}},
      {Move(FRM_MOVE, FRF_VEC | FRF_FIRST), 0, 50, {TRACE_VEC_MOVE, 2, true, true, false}},
      {Move(FRM_MOVE, FRF_VEC), 0, 400, {TRACE_VEC_MOVE, 5, false, true, false}},
      {Move(5, FRF_VEC), TDF_LIST, 100, {TRACE_VEC_MOVE, 2, false, true, false}},
      // Other moves: two legs, 1 pixel; the scan colour only with both list and scan flags.
      {Move(FRM_MOVE, 0), 0, 100, {TRACE_PEN, 1, false, false, false}},
      {Move(FRM_MOVE, FRF_XFIRST), TDF_LIST, 100, {TRACE_PEN, 1, false, false, true}},
      {Move(FRM_MOVE, 0), TDF_SCAN, 100, {TRACE_PEN, 1, false, false, false}},
      {Move(FRM_MOVE, 0), TDF_LIST | TDF_SCAN, 100, {TRACE_SCAN_MOVE, 1, false, false, false}},
      // A scan-grid move without FRF_VEC: dotted and 2 pixels wide.
      {Move(5, 0), TDF_LIST, 100, {TRACE_PEN, 2, true, false, false}},
  };
  int row = 0;
  for (const auto& c : cases) EXPECT_EQ(MoveFrameStroke(c.frame, c.flags, c.zoom), c.want) << "case " << row++;
}

TTraceFacts Facts(std::initializer_list<int> kindsWithFrames) {
  TTraceFacts f;
  for (int k : kindsWithFrames) f.HasFrames[k] = true;
  return f;
}

TEST(TraceDisplayChoice, ThePanelsFrameWhileNoWorkIsShown) {
  struct TCase {
    const char* what;
    TTraceFacts facts;
    TTraceDisplay want;
  };
  std::vector<TCase> cases;
  auto add = [&](const char* what, TTraceFacts f, TTraceDisplay d) { cases.push_back({what, f, d}); };

  TTraceFacts work = Facts({TR_BMP, TR_CONT});
  work.WorkShown = true;
  work.MCmd = MCMD_ENGRAVE;
  work.WorkTraceId = TR_BMP;
  work.PanelOpen = true;
  work.PanelKind = TR_CONT;
  work.PanelFrame = 3;
  add("running work hides the panel's frame: the work draws its own", work, {});

  TTraceFacts panelBmp = Facts({TR_BMP});
  panelBmp.PanelOpen = true;
  panelBmp.PanelKind = TR_BMP;
  panelBmp.PanelFrame = 5;
  add("panel on the raster trace: the overlay and its frame", panelBmp, {5, -1, TR_BMP, 5});

  TTraceFacts panelCont = Facts({TR_BMP, TR_CONT});
  panelCont.PanelOpen = true;
  panelCont.PanelKind = TR_CONT;
  panelCont.PanelFrame = 2;
  add("panel on the contour: the list and its frame", panelCont, {-1, TR_CONT, TR_CONT, 2});

  TTraceFacts panelEmpty = Facts({TR_BMP});
  panelEmpty.PanelOpen = true;
  panelEmpty.PanelKind = TR_MOVE;
  panelEmpty.PanelFrame = 1;
  add("panel on a kind without frames draws nothing", panelEmpty, {});

  TTraceFacts closed = Facts({TR_BMP, TR_CONT});
  closed.PanelKind = TR_BMP;
  closed.PanelFrame = 2;
  add("nothing without work or panel", closed, {});

  for (const TCase& c : cases) EXPECT_EQ(ChooseTraceDisplay(c.facts), c.want) << c.what;
}

}  // namespace
