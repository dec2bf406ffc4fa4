// The milling pane's scene beside running work, the Frames panel and the scanned surface: the
// scan mesh and its share of the scene's size, the trace frames, and the tool where work or the
// panel puts it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "document/layers/layer_flags.h"
#include "document/layers/layer_table.h"
#include "document/seams/null/window/null_mill_view_services.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_thread.h"
#include "support/fake_main_frame.h"
#include "support/installed_seam.h"
#include "support/recording_painter.h"
#include "support/test_scan_grid.h"
#include "surface/grid/scan_grid.h"
#include "toolpath/model/tp_read_fixture.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "views/toolpath_3d/path_colors.h"
#include "views/toolpath_3d/scan_mesh.h"
#include "views/toolpath_3d/toolpath_scene.h"
#include "views/toolpath_3d/trace_pos.h"
#include "work/exec/work_exec.h"
#include "work/prescan/prescan_rect.h"
#include "work/wstart/zctl_mode.h"

namespace {

// Paints the milling pane's scene into a recording painter and checks the primitives, colours and
// texts that come out, mostly picked by the colour of their first vertex. The scene draws from
// global state: the options, a toolpath read from G-code text, the trace frames, the scan grid and
// the running work. The fixture sets the mode before a test and clears the work state and frame
// lists after it, so that nothing carries over. The last tests call DrawTracePos and
// SetToolpathToolPos directly and count the redraws they ask for.
struct TMeshPt {
  double X, Y, Z;
};

// Compares exactly, without a tolerance, so a wanted colour has to come from the same constant or
// the same PathColor call as the drawn one.
bool SameRgba(const TRgba& a, const TRgba& b) {
  return a.R == b.R && a.G == b.G && a.B == b.B && a.A == b.A;
}

// The primitives whose first vertex has the colour.
std::vector<const TRecordedPrim*> PrimsIn(const TRecordingPainter& p, const TRgba& c) {
  // The pointers lead into p.Prims and hold only while that painter lives and records nothing
  // more. With a temporary painter only the count may be used.
  std::vector<const TRecordedPrim*> out;
  for (const TRecordedPrim& prim : p.Prims)
    if (!prim.Vertices.empty() && SameRgba(prim.Vertices[0].Color, c)) out.push_back(&prim);
  return out;
}

std::vector<std::vector<TMeshPt>> Strips(const std::vector<const TRecordedPrim*>& prims) {
  std::vector<std::vector<TMeshPt>> out;
  for (const TRecordedPrim* prim : prims) {
    out.emplace_back();
    for (const TRecordedVertex& v : prim->Vertices) out.back().push_back({v.X, v.Y, v.Z});
  }
  return out;
}

void ExpectStrips(const std::vector<std::vector<TMeshPt>>& got,
                  const std::vector<std::vector<TMeshPt>>& want) {
  // The sizes are asserted before the points are indexed; a mismatch leaves this helper only, and
  // the calling test goes on.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    ASSERT_EQ(got[i].size(), want[i].size()) << "strip " << i;
    for (size_t k = 0; k < got[i].size(); ++k) {
      EXPECT_NEAR(got[i][k].X, want[i][k].X, 1e-9) << i << "/" << k;
      EXPECT_NEAR(got[i][k].Y, want[i][k].Y, 1e-9) << i << "/" << k;
      EXPECT_NEAR(got[i][k].Z, want[i][k].Z, 1e-9) << i << "/" << k;
    }
  }
}

// Takes the place of the pane's services through gMillViewServices, so a test has only to declare
// it before the calls whose redraws it counts. Clearing Pane takes the 3D view away in the middle
// of a test.
class TPaneCountingView final : public TNullMillViewServices {
 public:
  bool Has3DView() override { return Pane; }
  void Redraw3DView() override { ++Redraws; }
  bool Pane = true;
  int Redraws = 0;

 private:
  TInstalledSeam<IMillViewServices> Installed{gMillViewServices, this};
};

class MillSceneWorkTest : public TTpReadTest {
 protected:
  void SetUp() override {
    TTpReadTest::SetUp();
    XOptions.Mode = MD_MILL;
    // With this tool type the position is recorded as a point in kPosRed, which the tests below
    // look for.
    XOptions.Tool3D_Type = TOOL3D_NONE;
    XOptions.MillTextView3DMode = 1;
  }
  void TearDown() override {
    gWorkThread.Flags.WorkRunning = false;
    gWorkThread.Command.MCmd = 0;
    gWorkExec.NextAction = 0;
    gWorkExec.WorkPosShown = TWorkPosShown{};
    {
      // The frame lists are changed under their lock here as in SetFrames, and the lock is
      // released before the base class tears down.
      std::lock_guard lock(gFrameSet.Lock);
      gFrameSet.Lists[TR_CONT].Clear();
      gFrameSet.Lists[TR_SGRID].Clear();
    }
    TTpReadTest::TearDown();
  }
  // Replaces the whole list under its lock. A frame's index in the vector is the number that
  // OpenPanel takes to select it.
  static void SetFrames(int kind, const std::vector<TFrame>& frames) {
    std::lock_guard lock(gFrameSet.Lock);
    TFrameList& list = gFrameSet.Lists[kind];
    list.InitArray();
    for (size_t i = 0; i < frames.size(); ++i) list.SetFrame(static_cast<int>(i), frames[i]);
  }
  static TFrame Frame(int16_t kind, int32_t x, int32_t y, int32_t dx = 0, int32_t dy = 0,
                      uint16_t flags = 0) {
    TFrame f{};
    f.kind = kind;
    f.flags = flags;
    f.x = x;
    f.y = y;
    f.dx = dx;
    f.dy = dy;
    return f;
  }
  void OpenPanel(int kind, int frame) {
    Frame_.FramePanelOpen = true;
    Frame_.FramePanelMode = kind;
    Frame_.FramePanelFrame = frame;
  }
  // Scales by the toolpath's own step for the axis, so the wanted places hold whatever step sizes
  // are set.
  static double XMm(int32_t steps) { return steps * gToolpath.Step[0] / 16000.0; }
  static double YMm(int32_t steps) { return steps * gToolpath.Step[1] / 16000.0; }
  TRecordingPainter PaintScene() {
    TRecordingPainter p;
    EXPECT_TRUE(ToolpathScene().Paint(p));
    return p;
  }

  TFakeMainFrame Frame_;
};

TEST_F(MillSceneWorkTest, MeshRunsRowsThenColumnsBrokenOutsideTheGrid) {
  // 3 x 2 points 2 mm apart from (1, 2) mm; the middle of the first row lies outside, the
  // middle of the second is not scanned yet.
  TTestScanGrid grid(1000, 2000, 3, 2, 2000);
  // Gives each point its own height in micrometres: column 2 of row 1 gets 210, drawn at 0.21 mm.
  grid.Fill([](int c, int r) { return 100 * c + 10 * r; });
  gScanGrid.Point(1, 0)->State = SGP_OUTSIDE;
  grid.Set(1, 1, SG_NO_Z);
  TRecordingPainter p;
  ASSERT_TRUE(PaintScanMesh(p, gScanGrid, GetPrescanRect()));
  for (const TRecordedPrim& prim : p.Prims) {
    EXPECT_EQ(prim.Size, 0.4);
    EXPECT_TRUE(SameRgba(prim.Vertices[0].Color, kMeshColor));
  }
  // The outside point cuts row 0 into two strips of a single point and leaves column 1 only its
  // second point. The point without a height stays in its strips at Z 0.
  ExpectStrips(Strips(PrimsIn(p, kMeshColor)),
               {{{1, 2, 0}}, {{5, 2, 0.2}},                      // row 0
                {{1, 4, 0.01}, {3, 4, 0}, {5, 4, 0.21}},         // row 1
                {{1, 2, 0}, {1, 4, 0.01}}, {{3, 4, 0}},          // columns 0 and 1
                {{5, 2, 0.2}, {5, 4, 0.21}}});                   // column 2
  TRecordingPainter clicked;
  // A press that is already there when the drawing starts stops it before the first strip.
  clicked.Click = true;
  EXPECT_FALSE(PaintScanMesh(clicked, gScanGrid, GetPrescanRect()));
  EXPECT_TRUE(clicked.Prims.empty());
}

TEST_F(MillSceneWorkTest, AReversedGridRunsItsRowsFromTheLastStored) {
  XOptions.Mode = MD_ENGRAVE;
  TTestScanGrid grid(1000, 2000, 2, 3, 1000);
  // Stored row 2 lies at 2 + 2 * 1 = 4 mm and is drawn at Y -4 in engraving; its heights 20 and
  // 120 become 0.02 and 0.12 mm.
  grid.Fill([](int c, int r) { return 100 * c + 10 * r; });
  TRecordingPainter p;
  ASSERT_TRUE(PaintScanMesh(p, gScanGrid, GetPrescanRect()));
  const auto strips = Strips(PrimsIn(p, kMeshColor));
  // Three rows and two columns without a gap make five strips.
  ASSERT_EQ(strips.size(), 5u);
  // The first row drawn lies lowest (Y upwards) and holds the last stored row.
  ExpectStrips({strips[0]}, {{{1, -4, 0.02}, {2, -4, 0.12}}});
}

TEST_F(MillSceneWorkTest, TheShownScanAddsItsMeshAndItsExtentToTheScene) {
  ASSERT_EQ(Read("G0 X10 Y0.5 Z-2\nG1 X20 Y0.5 Z-2\n"), GERR_NONE);
  // 3 x 2 points 20 mm apart: 40 x 20 mm.
  TTestScanGrid grid(0, 0, 3, 2, 20000);
  grid.Fill([](int, int) { return 0; });
  // The surface lowered the toolpath by 1 mm.
  gToolpath.Min[2] = gToolpath.ZMinCopy - 1000;
  struct TCase {
    int On;
    double ZOrigin, ZSize, Radius;
    bool Mesh;
  };
  // Without the grid the depth comes from ZMinCopy, -2 mm; with it, from the lowered Min, -3 mm.
  // The grid's 40 x 20 mm enter the radius only, which grows from about 15.7 to 35.0, while the
  // box keeps its X size. In the first radius the path's narrow Y span counts as 1 mm.
  const TCase cases[] = {
      {0, -2.0, 2.001, std::sqrt(20.001 * 20.001 + 1 + 2.001 * 2.001) * 0.78, false},
      {1, -3.0, 3.0, std::sqrt(40.0 * 40 + 20 * 20 + 3 * 3) * 0.78, true},
  };
  for (const TCase& c : cases) {
    XOptions.IsMillScanGridOn = c.On;
    const TSceneBox box = ToolpathScene().GetSceneBox();
    EXPECT_NEAR(box.Origin[2], c.ZOrigin, 1e-9) << c.On;
    EXPECT_NEAR(box.Size[2], c.ZSize, 1e-9) << c.On;
    EXPECT_NEAR(box.Size[0], 20.001, 1e-9) << c.On;
    EXPECT_NEAR(ToolpathScene().GetSceneRadius(), c.Radius, 1e-9) << c.On;
    // Two rows and three columns give the five strips.
    EXPECT_EQ(PrimsIn(PaintScene(), kMeshColor).size(), c.Mesh ? 5u : 0u) << c.On;
  }
}

TEST_F(MillSceneWorkTest, TheContourTraceOfThePanelStandsInForTheCurrentLine) {
  ASSERT_EQ(Read("G0 X10 Y0 Z0\nG1 X20 Y5 Z-1\nG1 X30\n"), GERR_NONE);
  gToolpath.CurLine = 1;
  // The probe 1 mm right of and 2 mm in front of the tool.
  XOptions.MillContTipOfs = 1;
  XOptions.MillScanOfsX_Mkm = 1000;
  XOptions.MillScanOfsY_Mkm = 2000;
  // A frame holds its end in x and y and the way to it in dx and dy, so the first move runs from 0
  // to 800 steps.
  SetFrames(TR_CONT, {Frame(FRM_START, 0, 0), Frame(FRM_MOVE, 800, 0, 800, 0),
                      Frame(FRM_LINE, 800, 400), Frame(FRM_MOVE, 800, 1600, 0, 1600),
                      Frame(FRM_END, 0, 0)});
  OpenPanel(TR_CONT, 3);
  const TRecordingPainter p = PaintScene();
  const TRecordedPrim* trace = nullptr;
  // The trace changes colour along its length, so it is found by its kind and line width instead.
  for (const TRecordedPrim& prim : p.Prims)
    if (prim.Prim == EScenePrim::LineStrip && prim.Size == 1.5) trace = &prim;
  ASSERT_NE(trace, nullptr);
  const double top = gToolpath.ZMaxCopy / 1000.0;
  // The probe's offset is added in X and taken off in Y, which puts the start at (1, -2). The
  // FRM_LINE frame adds no point, and the trace ends at frame 3, the one the panel selects. Frames
  // carry no height, so the strip lies at the path's top.
  ExpectStrips(Strips({trace}), {{{1, -2, top}, {XMm(800) + 1, -2, top},
                                  {XMm(800) + 1, YMm(1600) - 2, top}}});
  EXPECT_TRUE(SameRgba(trace->Vertices[1].Color, kSelFeedColor));
  EXPECT_TRUE(SameRgba(trace->Vertices[2].Color, kPosRed));
  // No current line, tool or texts; the whole path counts as milled.
  EXPECT_TRUE(PrimsIn(p, kCurLineColor).empty());
  EXPECT_TRUE(p.Texts.empty());
  const TRgba milled = PathColor(PathFadeFromOptions(), true, true, false, false);
  EXPECT_TRUE(SameRgba(p.Prims[0].Vertices[0].Color, milled));
  // The panel's frame, with the probe's offset, is the position.
  const auto red = PrimsIn(p, kPosRed);
  ASSERT_FALSE(red.empty());
  const TRecordedPrim& point = *red.back();
  EXPECT_EQ(point.Prim, EScenePrim::Points);
  EXPECT_NEAR(point.Vertices[0].X, XMm(800) + 1, 1e-9);
  EXPECT_NEAR(point.Vertices[0].Y, YMm(1600) - 2, 1e-9);
}

TEST_F(MillSceneWorkTest, TheScanTraceShowsThePanelsFrame) {
  ASSERT_EQ(Read("G0 X10 Y0 Z0\nG1 X20 Y5 Z-1\n"), GERR_NONE);
  gToolpath.CurLine = 1;
  SetFrames(TR_SGRID, {Frame(FRM_START, 0, 0), Frame(FRM_MOVE, 160, 320, 160, 320, FRF_XFIRST),
                       Frame(5, 160, 640, 0, 320)});
  const double top = gToolpath.ZMaxCopy / 1000.0;
  struct TCase {
    int Frame;
    uint16_t Stipple;
    std::vector<TMeshPt> Strip;
  };
  // Frame 1 starts at 160 - 160 and 320 - 320, the origin, and FRF_XFIRST puts a corner at (160,
  // 0). Frame 2 starts at Y 640 - 320 = 320 and has no X part, so two points are enough.
  const TCase cases[] = {
      // A move between rows: dashed, X first.
      {1, 0x3333, {{0, 0, top}, {XMm(160), 0, top}, {XMm(160), YMm(320), top}}},
      {2, 0, {{XMm(160), YMm(320), top}, {XMm(160), YMm(640), top}}},
  };
  for (const TCase& c : cases) {
    OpenPanel(TR_SGRID, c.Frame);
    const TRecordingPainter p = PaintScene();
    const auto frames = PrimsIn(p, kSelFeedColor);
    // One primitive is the selected frame's line and the other its end point; the remaining frames
    // are not drawn in this colour.
    ASSERT_EQ(frames.size(), 2u) << c.Frame;
    EXPECT_EQ(frames[0]->Stipple, c.Stipple);
    ExpectStrips(Strips({frames[0]}), {c.Strip});
    // Without work a point marks the frame's end.
    EXPECT_EQ(frames[1]->Prim, EScenePrim::Points);
    ExpectStrips(Strips({frames[1]}), {{c.Strip.back()}});
    EXPECT_TRUE(PrimsIn(p, kCurLineColor).empty());
  }
}

TEST_F(MillSceneWorkTest, RunningWorkPlacesTheToolAndTellsItsStoredPosition) {
  ASSERT_EQ(Read("G0 X10 Y0 Z0\nG1 X20 Y5 Z-1\nG1 X30\n"), GERR_NONE);
  gToolpath.CurLine = 1;
  TPaneCountingView view;
  // Chosen to differ from the work's position, so that the text and the red point can be told
  // apart.
  const double stored[3] = {1, 2, 3};
  SetToolpathToolPos(stored);
  gWorkThread.Flags.WorkRunning = true;
  gWorkExec.WorkPosShown.X = 800;
  gWorkExec.WorkPosShown.Y = 400;
  struct TCase {
    int MCmd;
    int NextAction;
    double X, Y, Z;
    const char* ToolPos;  // null: no such text
  };
  const double top = gToolpath.ZMaxCopy / 1000.0;
  const TCase cases[] = {
      {MCMD_VECTOR, 0, XMm(800), YMm(400), top, "Tool pos: (x1.000  y2.000  z3.000) mm"},
      // A positioning move is no work to show: the tool follows the current line.
      {MCMD_MOVEPOS, 0, 20, 5, -1, nullptr},
      // A next action waits: the tool stays where it was last put.
      {MCMD_MOVEPOS, 7, 20, 5, -1, "Tool pos: (x20.000  y5.000  z-1.000) mm"},
  };
  // The order of the cases matters, as they share one stored position. The first paint draws the
  // tool where work is and leaves 1, 2, 3 stored; the second puts it at the end of the current
  // line, (20, 5, -1); the third then reports that place.
  for (const TCase& c : cases) {
    gWorkThread.Command.MCmd = c.MCmd;
    gWorkExec.NextAction = c.NextAction;
    const TRecordingPainter p = PaintScene();
    const auto red = PrimsIn(p, kPosRed);
    ASSERT_FALSE(red.empty()) << c.MCmd;
    const TRecordedVertex& v = red.back()->Vertices[0];
    EXPECT_NEAR(v.X, c.X, 1e-9) << c.MCmd;
    EXPECT_NEAR(v.Y, c.Y, 1e-9) << c.MCmd;
    EXPECT_NEAR(v.Z, c.Z, 1e-9) << c.MCmd;
    ASSERT_FALSE(p.Texts.empty());
    // Searching backwards from index 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(p.Texts[0].rfind("Vec #", 0), 0u);
    if (c.ToolPos) {
      ASSERT_EQ(p.Texts.size(), 2u) << c.MCmd;
      EXPECT_EQ(p.Texts[1], c.ToolPos);
    } else {
      EXPECT_EQ(p.Texts.size(), 1u) << c.MCmd;
    }
  }
  // An open Frames panel holds the tool too, whatever trace it shows.
  gWorkExec.NextAction = 0;
  // The command is still MCMD_MOVEPOS and no action waits, so the open panel alone brings the
  // position text back. Kind -1 selects neither trace.
  OpenPanel(-1, 0);
  EXPECT_EQ(PaintScene().Texts.back(), "Tool pos: (x20.000  y5.000  z-1.000) mm");
  Frame_.FramePanelOpen = false;
  XOptions.IsInches = 1;
  gWorkThread.Command.MCmd = MCMD_VECTOR;
  // 25.4 mm and -2.54 mm are 1 inch and -0.1 inch.
  const double inch[3] = {25.4, -2.54, 0};
  SetToolpathToolPos(inch);
  EXPECT_EQ(PaintScene().Texts.back(), "Tool pos: (x1.0000  y-0.1000  z0.0000) \"");
}

TEST_F(MillSceneWorkTest, WorkMovesThePanesToolAndMakesItsLineCurrent) {
  ASSERT_EQ(Read("G0 X10 Y0 Z0\nG1 X20 Y5 Z-1\nG1 X30\n"), GERR_NONE);
  TPaneCountingView view;
  const double origin[3] = {0, 0, 0};
  // Gives the tool a known start, so that the move below is a real change.
  SetToolpathToolPos(origin);
  const int cmd = gToolpath.FirstCmdOfLine(2, true);
  ASSERT_GE(cmd, 0);
  DrawTracePos(cmd, 800, 400, 160, true);
  EXPECT_EQ(gToolpath.CurLine, 2);
  const double at[3] = {StepsToMm(800, 0), StepsToMm(400, 1), StepsToMm(160, 2)};
  // The call returns whether the tool moved, so false proves that DrawTracePos had already put it
  // there. If it had not, this call would move it.
  EXPECT_FALSE(SetToolpathToolPos(at)) << "the tool stands there already";
  const int redraws = view.Redraws;
  EXPECT_GE(redraws, 1);
  // The same place again, or a frame of a contour or a scan: no line, no redraw.
  DrawTracePos(0, 800, 400, 160, false);
  EXPECT_EQ(gToolpath.CurLine, 2);
  EXPECT_EQ(view.Redraws, redraws);
  // Without the pane, or outside milling, nothing moves.
  view.Pane = false;
  // 1600 is a new place, so a missing redraw here is due to the absent pane and not to an
  // unchanged position.
  DrawTracePos(cmd, 1600, 400, 160, false);
  view.Pane = true;
  XOptions.Mode = MD_ENGRAVE;
  DrawTracePos(cmd, 1600, 400, 160, false);
  EXPECT_FALSE(SetToolpathToolPos(at));
  EXPECT_EQ(view.Redraws, redraws);
}

// In engraving the pane shows the current vector layer's toolpath: the tool follows over such a
// layer, on the surface unless the prescanned surface sets its height, and not over a picture.
TEST_F(MillSceneWorkTest, InEngravingTheToolMovesOverAVectorLayer) {
  ASSERT_EQ(Read("G0 X10 Y0 Z0\nG1 X20 Y5 Z-1\n"), GERR_NONE);
  TPaneCountingView view;
  const double origin[3] = {0, 0, 0};
  SetToolpathToolPos(origin);
  XOptions.Mode = MD_ENGRAVE;
  ResetLayers();
  gLayers->CurSlot = 0;
  TLayer& layer = gLayers->GetLyr(0);
  const struct {
    uint32_t Kind;
    int ZCtlMode;
    bool Moves;
    double Z;
  } cases[] = {
      {LF_RASTER, ZCTL_PRESCAN, false, 0},
      {LF_VECTOR, 0, true, 0},
      {LF_VECTOR, ZCTL_PRESCAN, true, StepsToMm(160, 2)},
  };
  int32_t x = 800;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Kind);
    layer.Flags = LF_USED | c.Kind;
    XOptions.ZCtlMode = c.ZCtlMode;
    // Takes a new place for each case, 1600, 2400 and 3200 steps, since a tool that already stands
    // there would ask for no redraw.
    x += 800;
    const int redraws = view.Redraws;
    DrawTracePos(-1, x, 400, 160, false);
    EXPECT_EQ(view.Redraws > redraws, c.Moves);
    const double at[3] = {StepsToMm(x, 0), StepsToMm(400, 1), c.Z};
    // Over the picture the tool stayed behind, so this call moves it and returns true. Over a
    // vector layer it is there already, at Z 0 or, with ZCTL_PRESCAN, at the height of 160 steps.
    EXPECT_EQ(SetToolpathToolPos(at), !c.Moves) << "the tool stands there already";
  }
  // The pointer is cleared along with the table, so that nothing later reaches the freed layers.
  delete gLayers;
  gLayers = nullptr;
}

}  // namespace
