/*
 * Paints whole scenes from small programs into a recording painter and picks primitives out by
 * type and line width: 2.0 for the current line, 1.2 for the path. The scene takes its input from
 * globals, namely XOptions, gToolpath and gSpindleLoad, so a test sets these first and paints
 * afterwards. Paint also writes back: an unknown text mode is replaced in the options. The second
 * fixture adds what the load display needs on top of a read program.
 */
#include "views/toolpath_3d/toolpath_scene.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "support/fake_main_frame.h"
#include "support/recording_painter.h"
#include "toolpath/model/tp_read_fixture.h"
#include "toolpath/spindle_load/spindle_load.h"

namespace {

class ToolpathSceneTest : public TTpReadTest {
 protected:
  void SetUp() override {
    TTpReadTest::SetUp();
    XOptions.Mode = MD_MILL;
  }
};

TEST_F(ToolpathSceneTest, NoCommandsNoDataNothingDrawn) {
  EXPECT_FALSE(ToolpathScene().HasData());
  EXPECT_EQ(ToolpathScene().GetSceneBox().Size[0], 0.0);
  TRecordingPainter p;
  EXPECT_TRUE(ToolpathScene().Paint(p));
  EXPECT_TRUE(p.Prims.empty());
}

TEST_F(ToolpathSceneTest, BoxHoldsThePathAndTheToolAtLeastOneMillimetre) {
  XOptions.Tool3D_Type = TOOL3D_NONE;
  ASSERT_EQ(Read("G0 X10 Y0.5 Z-2\nG1 X20 Y0.5 Z-2\n"), GERR_NONE);
  const TSceneBox box = ToolpathScene().GetSceneBox();
  EXPECT_TRUE(ToolpathScene().HasData());
  // The path starts at the origin, hence 20 and not 10, and the box is 0.001 longer than the path.
  // Y spans only 0.5 and is raised to the minimum of 1.
  EXPECT_NEAR(box.Size[0], 20.001, 1e-9);
  EXPECT_DOUBLE_EQ(box.Size[1], 1.0);
  EXPECT_NEAR(box.Size[2], 2.001, 1e-9);
  XOptions.Tool3D_Type = TOOL3D_CYL;
  // The cylinder body is 22 mm high and adds its full height to the path's 2.001.
  EXPECT_NEAR(ToolpathScene().GetSceneBox().Size[2], 24.001, 1e-9);
}

TEST_F(ToolpathSceneTest, CurrentRapidLineDashedWithToolAtItsEnd) {
  ASSERT_EQ(Read("G0 X10 Y0 Z0\nG1 X20 Y5 Z-1\nG1 X30\n"), GERR_NONE);
  gToolpath.CurLine = 0;
  TRecordingPainter p;
  ASSERT_TRUE(ToolpathScene().Paint(p));
  const TRecordedPrim* cur = nullptr;
  const TRecordedPrim* pos = nullptr;
  int bands = 0;
  for (const TRecordedPrim& prim : p.Prims) {
    if (prim.Prim == EScenePrim::LineStrip && prim.Size == 2.0) cur = &prim;
    if (prim.Prim == EScenePrim::Points) pos = &prim;
    if (prim.Prim == EScenePrim::QuadStrip) ++bands;
  }
  ASSERT_NE(cur, nullptr);
  EXPECT_EQ(cur->Stipple, 0x3333);
  ASSERT_NE(pos, nullptr);
  EXPECT_DOUBLE_EQ(pos->Vertices[0].X, cur->Vertices.back().X);
  EXPECT_FLOAT_EQ(pos->Vertices[0].Color.R, 1.0f);
  EXPECT_GT(bands, 0);
}

TEST_F(ToolpathSceneTest, DragDetailFromTheLastFullFrameWithTheCurrentLineAtFullDetail) {
  // Forty one-millimetre feed moves along X, one command each.
  std::string program;
  for (int i = 1; i <= 40; ++i) program += "G1 X" + std::to_string(i) + "\n";
  ASSERT_EQ(Read(program), GERR_NONE);
  gToolpath.CurLine = 20;
  int first = -1;
  ASSERT_EQ(gToolpath.GetLineCmds(20, first), 1);
  const int count = gToolpath.CmdCount();
  const struct {
    bool Moving;
    int FullMs;
    size_t Strips;
    int Step;
  } cases[] = {{true, 120, 2, 4}, {true, 40, 1, 1}, {false, 500, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.FullMs);
    TRecordingPainter p;
    p.IsMoving = c.Moving;
    p.FullMs = c.FullMs;
    ASSERT_TRUE(ToolpathScene().Paint(p));
    std::vector<const TRecordedPrim*> strips;
    for (const TRecordedPrim& prim : p.Prims)
      if (prim.Prim == EScenePrim::LineStrip && prim.Size == 1.2) strips.push_back(&prim);
    ASSERT_EQ(strips.size(), c.Strips);
    // Every Step-th command's start and the last command's.
    std::vector<double> xs;
    // A point is sent twice at a colour change and at the end of the strip, so equal neighbours
    // are merged before comparing.
    for (const TRecordedVertex& v : strips[0]->Vertices)
      if (xs.empty() || xs.back() != v.X) xs.push_back(v.X);
    std::vector<double> want;
    const auto wantStart = [&want](const TVecCmd* cmd) {
      if (want.empty() || want.back() != cmd->X / 1000.0) want.push_back(cmd->X / 1000.0);
    };
    // The index advances by Step whatever the command is; a special in that slot adds no point and
    // is not replaced by its neighbour.
    for (int a = 0; a < count; a += c.Step)
      if (!gToolpath.GetCmd(a)->IsSpecial()) wantStart(gToolpath.GetCmd(a));
    // The last command is added even when the step misses it; if the step already hit it,
    // wantStart drops the repeat.
    wantStart(gToolpath.GetCmd(count - 1));
    EXPECT_EQ(xs, want);
    if (c.Step > 1) {
      EXPECT_LT(xs.size(), static_cast<size_t>(count / 2));
    }
    if (c.Strips < 2) continue;
    // Then commands L - 4 .. L + 4 one by one: their starts, L + 4's closing the strip.
    std::vector<double> near;
    for (const TRecordedVertex& v : strips[1]->Vertices)
      if (near.empty() || near.back() != v.X) near.push_back(v.X);
    // Eight distinct X values, with commands one millimetre apart, span first - 4 to first + 3,
    // which only fits if no command is skipped.
    ASSERT_EQ(near.size(), 8u);
    EXPECT_DOUBLE_EQ(near.front(), gToolpath.GetCmd(first - 4)->X / 1000.0);
    EXPECT_DOUBLE_EQ(near.back(), gToolpath.GetCmd(first + 3)->X / 1000.0);
  }
}

TEST_F(ToolpathSceneTest, UnknownTextModeReadsOneAfterTheFirstDraw) {
  ASSERT_EQ(Read("G0 X10 Y0 Z0\nG1 X20 Y5 Z-1\n"), GERR_NONE);
  gToolpath.CurLine = 1;
  XOptions.MillTextView3DMode = 3;
  TRecordingPainter p;
  ASSERT_TRUE(ToolpathScene().Paint(p));
  EXPECT_EQ(XOptions.MillTextView3DMode, 1);
  ASSERT_EQ(p.Texts.size(), 1u);
  // rfind with position 0 can match at the start only, so this is a prefix test.
  EXPECT_EQ(p.Texts[0].rfind("Vec #", 0), 0u);
}

TEST_F(ToolpathSceneTest, BrightnessAloneKeepsTheToolBody) {
  const TToolBody* before = &ToolpathToolBody();
  // The count is copied because before points at the shared body and would show any later change
  // to it.
  const size_t rings = before->Rings.size();
  XOptions.MillFadeTool3D = 77;
  EXPECT_EQ(&ToolpathToolBody(), before);
  EXPECT_EQ(ToolpathToolBody().Rings.size(), rings);
  XOptions.Tool3D_D = 8000;
  // A change of diameter does reach the body: 8000 thousandths give a radius of 4 mm.
  EXPECT_NEAR(ToolpathToolBody().TopLoopRadius, 4.0, 1e-12);
}

// A read program with a spindle-load record of ref 250 that may be shown.
class ToolpathSceneLoadTest : public ToolpathSceneTest {
 protected:
  void SetUp() override {
    ToolpathSceneTest::SetUp();
    XOptions.IsSpndACtlWriteFile = 1;
    XOptions.InvModel.Word(INV_WORD_SPNDA_CTL) = 1;
    XOptions.InvModel.Word(INV_WORD_SPNDA_REF) = 250;
    ASSERT_EQ(Read("G1 X10 Y0 Z0\nG1 X20\nG1 X30\n"), GERR_NONE);
  }
  void TearDown() override {
    // The record is global and would otherwise still be there for the next test.
    gSpindleLoad.Drop();
    ToolpathSceneTest::TearDown();
  }

  TFakeMainFrame Frame;
};

TEST_F(ToolpathSceneLoadTest, LegendSitsThreePointsInFromTheBottomRightWhileShown) {
  const struct {
    int Show;
    bool Record;
    double PointPx;
    int Width;
  } cases[] = {{1, true, 1.0, 640}, {1, true, 96.0 / 72, 800}, {0, true, 1.0, 640},
               {1, false, 1.0, 640}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Width);
    XOptions.IsShowSpndA = c.Show;
    // Clears the record of the previous case, so that a case with Record false really has none.
    gSpindleLoad.Drop();
    if (c.Record) {
      // An empty sample list still counts as a record, which is enough for the legend.
      ASSERT_TRUE(gSpindleLoad.Install({}, 40));
    }
    TRecordingPainter p;
    p.Width = c.Width;
    p.PointPx = c.PointPx;
    ASSERT_TRUE(ToolpathScene().Paint(p));
    if (c.Show != 1 || !c.Record) {
      EXPECT_TRUE(p.Images.empty());
      continue;
    }
    ASSERT_EQ(p.Images.size(), 1u);
    const TRecordedImage& img = p.Images[0];
    EXPECT_EQ(img.Image, ESceneImage::SpindleLoadLegend);
    EXPECT_EQ(img.Param, 250);
    // 100 points wide, 3 points in from the right edge and from the bottom.
    const int inset = c.PointPx == 1.0 ? 3 : 4, width = c.PointPx == 1.0 ? 100 : 133;
    // At 96 / 72 pixels per point, 3 points are 4 pixels and 100 points are 133, so X is 800 - 4 -
    // 133 = 663.
    EXPECT_EQ(img.X, c.Width - inset - width);
    EXPECT_EQ(img.Y, inset);
  }
}

TEST_F(ToolpathSceneLoadTest, ShownSamplesBendThePathOnlyAtFullDetail) {
  XOptions.IsShowSpndA = 1;
  // A load of twice the base (step 6 of ref 250) half way along the second command.
  const TVecCmd* second = gToolpath.GetCmd(1);
  ASSERT_NE(second, nullptr);
  const int cmd = 1, pos = second->X + 5000;
  ASSERT_TRUE(gSpindleLoad.Install({{cmd, pos, 80u << 16}}, 40));
  const auto bends = [](const TRecordingPainter& p, double x) {
    // Only the first primitive is searched, so this relies on the path strip being painted first.
    for (const TRecordedVertex& v : p.Prims[0].Vertices)
      if (v.X == x) return true;
    return false;
  };
  TRecordingPainter still;
  ASSERT_TRUE(ToolpathScene().Paint(still));
  EXPECT_TRUE(bends(still, pos / 1000.0));
  TRecordingPainter moving;
  moving.IsMoving = true;
  // While moving, 120 ms gives detail step 4, at which the sample adds no vertex.
  moving.FullMs = 120;
  ASSERT_TRUE(ToolpathScene().Paint(moving));
  EXPECT_FALSE(bends(moving, pos / 1000.0));
}

}  // namespace
