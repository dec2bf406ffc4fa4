// The relief's surface as triangles: the cell sizes of the quadtree, the cells drawn round
// voids, the fans, the scan cursor's box and the detail colour.

#include "views/surface_3d/relief_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/options/options_record.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "surface/relief/relief.h"

namespace {

// A sink that stores the mesh as it arrives. Of a normal it keeps whether there was one, and line
// colours are dropped.
struct TMeshRecord final : IReliefMeshSink {
  struct TTri {
    std::array<TMeshPoint, 3> V;
    bool HasNormal;
    TMeshColour Colour;
    bool Outline;
  };
  std::vector<TTri> Tris;
  std::vector<std::array<TMeshPoint, 2>> Lines;
  void Triangle(const std::array<TMeshPoint, 3>& v, const TMeshPoint* normal,
                const TMeshColour& colour, bool outline) override {
    Tris.push_back({v, normal != nullptr, colour, outline});
  }
  void Line(const TMeshPoint& a, const TMeshPoint& b, const TMeshColour&) override {
    Lines.push_back({a, b});
  }
  // The largest extent along x of a triangle.
  double WidestTriangle() const {
    double w = 0;
    for (const TTri& t : Tris) {
      // Given a braced list, std::minmax returns values and not references, so lo and hi stay
      // valid after the statement.
      const auto [lo, hi] = std::minmax({t.V[0][0], t.V[1][0], t.V[2][0]});
      w = std::max(w, hi - lo);
    }
    return w;
  }
};

class ReliefMesh : public ::testing::Test {
 protected:
  void SetUp() override {
    XOptions.ScanOpt.SurfStepS = 0.5;
    XOptions.ScanOpt.SurfStepS0 = 4.0;  // 8 cells
  }
  void TearDown() override { Relief.CloseFile(); }
  // A flat relief at -100 (0.025 mm units) with the voids given.
  void Make(int32_t columns, int32_t rows, std::vector<std::array<int32_t, 2>> voids = {}) {
    Relief.Columns = columns;
    Relief.Rows = rows;
    // A failed ASSERT ends just this helper; the calling test goes on.
    ASSERT_EQ(Relief.OpenFile(Home.File("mesh.kws"), true), 1);
    for (int64_t k = 0; k < Relief.CellCount(); ++k) Relief.Heights[k] = -100;
    for (const auto& v : voids) Relief.Height(v[0], v[1]) = 0;
    // The heights were written directly, so the statistics are brought up to date after the last
    // of them, voids included.
    Relief.UpdateStats();
  }
  TOptionsGuard Options;
  TTempHome Home;
  TRelief Relief;
};

TEST_F(ReliefMesh, TheBaseCellFollowsTheGridTheVoidsAndTheDetail) {
  struct TCase {
    int32_t Columns, Rows, Detail;
    bool Void;
    int32_t Expected;
  };
  // With a void the coarse step decides, 4.0 / 0.5 = 8 cells, for the small grid and the large one
  // alike. Without one, detail 2 gives 4 on the small grid, and a larger grid raises the size even
  // at detail 0.
  const TCase cases[] = {{33, 33, 0, false, 1},  {33, 33, 2, false, 4}, {129, 300, 0, false, 4},
                         {200, 97, 0, false, 2}, {33, 33, 0, true, 8},  {300, 300, 3, true, 8}};
  for (const TCase& c : cases) {
    XOptions.ScanOpt.SurfDetail3D = c.Detail;
    Make(c.Columns, c.Rows, c.Void ? std::vector<std::array<int32_t, 2>>{{5, 5}}
                                   : std::vector<std::array<int32_t, 2>>{});
    EXPECT_EQ(GetBaseCellSize(Relief), c.Expected) << c.Columns << "x" << c.Rows;
    Relief.CloseFile();
  }
  // A coarse step of 12.8 cells rounds up to the power of two above it: cells of 13 would split
  // into halves of 6 and leave strips undrawn.
  XOptions.ScanOpt.SurfDetail3D = 0;
  XOptions.ScanOpt.SurfStepS0 = 6.4;
  Make(33, 33, {{5, 5}});
  EXPECT_EQ(GetBaseCellSize(Relief), 16);
  Relief.CloseFile();
  EXPECT_EQ(GetBaseCellSize(Relief), 1);
}

TEST_F(ReliefMesh, AFullGridIsDrawnInFansOfTheFinestCell) {
  Make(33, 33);
  TMeshRecord rec;
  ASSERT_TRUE(BuildReliefMesh(Relief, {}, rec));
  // 33 points span 32 steps; cells of 4 make 8 by 8, and each is a fan of 4 triangles.
  EXPECT_EQ(rec.Tris.size(), 8u * 8u * 4u);
  EXPECT_DOUBLE_EQ(rec.WidestTriangle(), 4 * 0.5);
  for (const auto& t : rec.Tris) {
    EXPECT_TRUE(t.HasNormal);
    EXPECT_EQ(t.Colour, kReliefSurfaceColour);
    for (const TMeshPoint& p : t.V) EXPECT_DOUBLE_EQ(p[2], -100 * Relief.ZUnit);
  }
}

TEST_F(ReliefMesh, AVoidCornerDropsItsCellButALargerCellAroundItIsDrawn) {
  XOptions.ScanOpt.SurfDetail3D = 0;
  Make(9, 9, {{3, 3}});
  TMeshRecord rec;
  ASSERT_TRUE(BuildReliefMesh(Relief, {}, rec));
  // Rows count from the top and y from the bottom, so row 3 of 9 lies at (9 - 3 - 1) * 0.5 = 2.5.
  const TMeshPoint voidPoint = {3 * 0.5, (9 - 3 - 1) * 0.5, 0};
  for (const auto& t : rec.Tris)
    for (const TMeshPoint& p : t.V)
      EXPECT_FALSE(p[0] == voidPoint[0] && p[1] == voidPoint[1]) << "a vertex on the void";
  // The cells of 2 with the void at their centre are drawn as two triangles each.
  EXPECT_DOUBLE_EQ(rec.WidestTriangle(), 2 * 0.5);
}

TEST_F(ReliefMesh, TheWireframeIsLiftedAndUnlit) {
  Make(33, 33);
  TReliefMeshPass pass;
  pass.Lit = false;
  TMeshRecord rec;
  ASSERT_TRUE(BuildReliefMesh(Relief, pass, rec));
  ASSERT_FALSE(rec.Tris.empty());
  EXPECT_FALSE(rec.Tris[0].HasNormal);
  EXPECT_EQ(rec.Tris[0].Colour, kReliefWireColour);
  // The wires lie 0.5 above the surface, clear of the lit triangles at the same points.
  EXPECT_DOUBLE_EQ(rec.Tris[0].V[0][2], -100 * Relief.ZUnit + 0.5);
}

TEST_F(ReliefMesh, TheScannedCellIsOutlinedAboveTheSurface) {
  Make(33, 33);
  TReliefMeshPass pass;
  pass.ScanRunning = true;
  pass.ScanCol = 10;
  pass.ScanRow = 10;
  TMeshRecord rec;
  ASSERT_TRUE(BuildReliefMesh(Relief, pass, rec));
  EXPECT_EQ(rec.Lines.size(), 8u);
  const auto outlined = std::count_if(rec.Tris.begin(), rec.Tris.end(), [&](const auto& t) {
    return t.Outline && t.Colour == kReliefCursorCellColour &&
           std::abs(t.V[0][2] - (-100 * Relief.ZUnit + 1.0)) < 1e-9;
  });
  // The scanned cell is two triangles, 1.0 above the surface and so above the wireframe's 0.5 as
  // well.
  EXPECT_EQ(outlined, 2);
  TMeshRecord idle;
  ASSERT_TRUE(BuildReliefMesh(Relief, {}, idle));
  EXPECT_TRUE(idle.Lines.empty());
}

TEST_F(ReliefMesh, DetailCellsTakeTheMaskColourInTheLitPassOnly) {
  XOptions.ScanOpt.IsShowAlphaMask = 1;
  Make(33, 33);
  Relief.MaskAt(0, 28) |= RM_DETAIL;  // the first corner of the cell (0, 32) of size 4
  auto detailTris = [&](bool lit) {
    TReliefMeshPass pass;
    pass.Lit = lit;
    TMeshRecord rec;
    EXPECT_TRUE(BuildReliefMesh(Relief, pass, rec));
    return std::count_if(rec.Tris.begin(), rec.Tris.end(),
                         [](const auto& t) { return t.Colour == kReliefDetailColour; });
  };
  // One marked corner colours the 4 triangles of that single fan.
  EXPECT_EQ(detailTris(true), 4);
  EXPECT_EQ(detailTris(false), 0);
  // The option is read while the mesh is built, so the same relief loses the colour at the next
  // build.
  XOptions.ScanOpt.IsShowAlphaMask = 0;
  EXPECT_EQ(detailTris(true), 0);
}

TEST_F(ReliefMesh, APressedButtonAbandonsAFinePassOnly) {
  Make(33, 33);
  int asked = 0;
  TReliefMeshPass pass;
  // True from the first time it is asked, so the pass ends there.
  pass.Abandon = [&] { return ++asked > 0; };
  TMeshRecord rec;
  EXPECT_FALSE(BuildReliefMesh(Relief, pass, rec));
  EXPECT_EQ(asked, 1);
  // Half of the 8 x 8 cells had been sent by then, 4 * 8 fans of 4 triangles, and the sink is left
  // holding them.
  EXPECT_EQ(rec.Tris.size(), 4u * 8u * 4u);
}

TEST_F(ReliefMesh, WhileMovingNoCellIsSmallerThanTheCoarseMinimum) {
  XOptions.ScanOpt.SurfDetail3D = 0;
  Make(129, 129);
  int asked = 0;
  TReliefMeshPass pass;
  // False each time, so this one counts the questions and the fine pass runs to its end.
  pass.Abandon = [&] { return ++asked < 0; };
  TMeshRecord fine;
  EXPECT_TRUE(BuildReliefMesh(Relief, pass, fine));
  EXPECT_DOUBLE_EQ(fine.WidestTriangle(), 1 * 0.5);
  pass.Coarse = true;
  pass.CoarseMinCell = 4;
  asked = 0;
  TMeshRecord coarse;
  EXPECT_TRUE(BuildReliefMesh(Relief, pass, coarse));
  // A coarse pass does not ask at all, so it is finished even while a button is down.
  EXPECT_EQ(asked, 0);
  EXPECT_DOUBLE_EQ(coarse.WidestTriangle(), 4 * 0.5);
  // 129 points span 128 steps; in cells of 4 that is 32 by 32.
  EXPECT_EQ(coarse.Tris.size(), 32u * 32u * 4u);
}

}  // namespace
