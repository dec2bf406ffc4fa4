// The relief line of the current command over the milling path, and its lowest Z in the texts.

#include <gtest/gtest.h>

#include <algorithm>

#include "common/options/options_record.h"
#include "support/recording_painter.h"
#include "toolpath/deep_dive/dd_fixture.h"
#include "views/toolpath_3d/path_colors.h"
#include "views/toolpath_3d/toolpath_scene.h"

namespace {

class ReliefLineTest : public TDeepDiveTest {
 protected:
  void SetUp() override {
    TDeepDiveTest::SetUp();
    XOptions.MillTextView3DMode = 1;
    XOptions.Tool3D_Type = TOOL3D_NONE;
    ASSERT_EQ(Read("G0 X0 Y0 Z0\nG1 X1 Z-1 F600\nG1 X2 Z-0.5\nG1 X3 Z-2\nG0 Z5\n"), GERR_NONE);
    for (int line = 1; line <= 4; ++line) Cmd[line] = gToolpath.FirstCmdOfLine(line, true);
  }
  // The commands of lines 1..3 are one pass; the line's first move is the one with a start point
  // on it.
  int MoveOf(int line) {
    int c = Cmd[line];
    while (gToolpath.GetCmd(c)->IsSpecial()) ++c;
    return c;
  }
  int Cmd[5] = {};
};

TEST_F(ReliefLineTest, ThePassOfTheCurrentCommandShowsWhiteWithItsDivesAndItsLowestZ) {
  TDivePass pass;
  pass.FirstCmd = MoveOf(1);
  pass.LastCmd = MoveOf(3);
  pass.ZMin = -2000;
  SetPasses({pass});
  SetDives({{static_cast<uint32_t>(MoveOf(2)) | DIVE_SINGLE_BIT, -16000}});
  gToolpath.CurLine = 2;
  TRecordingPainter p;
  ASSERT_TRUE(ToolpathScene().Paint(p));
  const TRecordedPrim* relief = nullptr;
  for (const TRecordedPrim& prim : p.Prims) {
    const TRgba& c = prim.Vertices.empty() ? TRgba{} : prim.Vertices[0].Color;
    if (prim.Size == 2.0 && c.R == 1 && c.G == 1 && c.B == 1) relief = &prim;
  }
  ASSERT_NE(relief, nullptr);
  struct TVertexCase {
    double X, Z;
    TRgba Color;
  };
  TRgba behind = kReliefLineColor;
  behind.A = 0.7f;
  // The colour changes where a segment starts: the point is sent again in the new colour.
  const TVertexCase want[] = {{0, 0, behind},       {1, -1, behind},
                              {1, -1, kDiveSingleColor}, {2, -0.5, kDiveSingleColor},
                              {2, -0.5, kReliefLineColor}, {3, -2, kReliefLineColor}};
  ASSERT_EQ(relief->Vertices.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    const TRecordedVertex& v = relief->Vertices[i];
    EXPECT_NEAR(v.X, want[i].X, 1e-9) << i;
    EXPECT_NEAR(v.Z, want[i].Z, 1e-9) << i;
    EXPECT_FLOAT_EQ(v.Color.G, want[i].Color.G) << i;
    EXPECT_FLOAT_EQ(v.Color.A, want[i].Color.A) << i;
  }
  ASSERT_EQ(p.Texts.size(), 2u);
  EXPECT_EQ(p.Texts[1], "Releif line: Zmin = -2.000 mm");
  XOptions.IsInches = 1;
  TRecordingPainter inches;
  ASSERT_TRUE(ToolpathScene().Paint(inches));
  EXPECT_EQ(inches.Texts.back(), "Releif line: Zmin = -0.079 inch");
  // A command outside every pass has no relief line.
  gToolpath.CurLine = 4;
  TRecordingPainter outside;
  ASSERT_TRUE(ToolpathScene().Paint(outside));
  EXPECT_EQ(outside.Texts.size(), 1u);
}

}  // namespace
