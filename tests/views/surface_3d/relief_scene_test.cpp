// The relief pane's scene: the open relief's box, and its surface in bounded batches, solid
// and lit or as a wireframe, coarse while moving, the scanned cell outlined.

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "support/options_guard.h"
#include "support/recording_painter.h"
#include "support/temp_home.h"
#include "surface/relief/relief.h"
#include "views/surface_3d/relief_mesh.h"
#include "views/surface_3d/relief_scene.h"

// Paints a relief into a recording painter and compares the recorded batches with the triangle
// counts that BuildReliefMesh gives for the same pass settings. The scene keeps no copy of what it
// draws: it reads the relief it was built on and asks a callback for the scan cursor, so the tests
// change both between paints. The fixture sets the step and detail options first, Make then opens
// a relief and fills it, and TearDown closes it. Heights must be followed by UpdateStats, since
// the box takes its height range from there.
TEST(ReliefScene, TheBoxIsTheGridAndItsHeightRange) {
  TOptionsGuard options;
  TTempHome home;
  TRelief relief;
  const TReliefScene scene(relief);
  EXPECT_FALSE(scene.HasData());
  EXPECT_EQ(scene.GetSceneBox().Size, (std::array<double, 3>{0, 0, 0}));

  XOptions.ScanOpt.SurfStepS = 0.5;
  relief.Columns = 11;
  relief.Rows = 7;
  ASSERT_EQ(relief.OpenFile(home.File("r.kws"), true), 1);
  relief.ZUnit = 0.01;
  relief.UpdateStats();  // all void: no height range
  ASSERT_TRUE(scene.HasData());
  TSceneBox box = scene.GetSceneBox();
  // Eleven columns and seven rows leave 10 and 6 gaps of 0.5, hence 5 by 3.
  EXPECT_EQ(box.Size, (std::array<double, 3>{5, 3, 0}));
  EXPECT_EQ(box.Origin, (std::array<double, 3>{0, 0, 0}));

  relief.Height(2, 2) = -300;
  relief.Height(3, 2) = 100;  // interpolated: height -100
  relief.UpdateStats();
  box = scene.GetSceneBox();
  // The heights run from -300 to the -100 that the positive 100 stands for: 200 units of 0.01 make
  // 2.0, starting at -3.0.
  EXPECT_DOUBLE_EQ(box.Size[2], 2.0);
  EXPECT_DOUBLE_EQ(box.Origin[2], -3.0);
  relief.CloseFile();
  EXPECT_FALSE(scene.HasData());
}

namespace {

// Counts the mesh's triangles by pass, as the scene should send them.
struct TSceneTestCount final : IReliefMeshSink {
  int64_t N = 0;
  void Triangle(const std::array<TMeshPoint, 3>&, const TMeshPoint*, const TMeshColour&,
                bool) override {
    ++N;
  }
  void Line(const TMeshPoint&, const TMeshPoint&, const TMeshColour&) override {}
};

// Nine coordinates make a triangle. The scanned cell's outline has normals too, so the lit count
// must leave out outlined batches; the wireframe is known by having no normals.
size_t SceneTestTriangles(const TRecordingPainter& p, bool lit) {
  size_t n = 0;
  for (const TRecordedBatch& b : p.Batches)
    if (lit ? !b.Normals.empty() && !b.Outline : b.Normals.empty()) n += b.Xyz.size() / 9;
  return n;
}

class ReliefScenePaint : public ::testing::Test {
 protected:
  void SetUp() override {
    XOptions.ScanOpt.SurfStepS = 0.5;
    XOptions.ScanOpt.SurfStepS0 = 4.0;
    XOptions.ScanOpt.SurfDetail3D = 0;
    XOptions.ScanOpt.IsShowAlphaMask = 0;
  }
  void TearDown() override { Relief.CloseFile(); }
  // A dome of columns x rows cells, highest -100 (0.025 mm units).
  void Make(int32_t columns, int32_t rows) {
    Relief.Columns = columns;
    Relief.Rows = rows;
    ASSERT_EQ(Relief.OpenFile(Home.File("scene.kws"), true), 1);
    // The largest grid used, 300 x 200, reaches -100 - 150 * 150 - 100 * 100 = -32600 at its
    // corner, just within int16_t. A larger dome would overflow the cast.
    for (int32_t r = 0; r < rows; ++r)
      for (int32_t c = 0; c < columns; ++c)
        Relief.Height(c, r) = static_cast<int16_t>(-100 - (c - columns / 2) * (c - columns / 2) -
                                                   (r - rows / 2) * (r - rows / 2));
    Relief.UpdateStats();
  }
  // Builds the mesh without the scene, so the wanted count follows the mesh rules instead of a
  // fixed number.
  int64_t MeshTriangles(bool lit, bool coarse, int32_t coarseMin) {
    TReliefMeshPass pass;
    pass.Lit = lit;
    pass.Coarse = coarse;
    pass.CoarseMinCell = coarseMin;
    TSceneTestCount count;
    BuildReliefMesh(Relief, pass, count);
    return count.N;
  }
  TOptionsGuard Options;
  TTempHome Home;
  TRelief Relief;
  TReliefScanCursor Scan;
  // Declared after Relief and Scan, which it refers to, so it is made after them and destroyed
  // before them. The callback reads Scan at the time of the call.
  TReliefScene Scene{Relief, [this] { return Scan; }};
};

}  // namespace

TEST_F(ReliefScenePaint, TheSolidAndTheWirePassesFollowTheirOptions) {
  Make(40, 37);
  struct TCase {
    int Fill, Wire;
  };
  // With both options off Paint still returns true and sends no triangles.
  for (const TCase& c : {TCase{1, 0}, TCase{0, 1}, TCase{1, 1}, TCase{0, 0}}) {
    XOptions.ScanOpt.IsViewFill = c.Fill;
    XOptions.ScanOpt.IsViewWire = c.Wire;
    TRecordingPainter painter;
    EXPECT_TRUE(Scene.Paint(painter));
    EXPECT_EQ(SceneTestTriangles(painter, true), c.Fill ? MeshTriangles(true, false, 1) : 0);
    EXPECT_EQ(SceneTestTriangles(painter, false), c.Wire ? MeshTriangles(false, false, 1) : 0);
    for (const TRecordedBatch& b : painter.Batches) {
      EXPECT_LE(b.Xyz.size(), kReliefBatchTriangles * 9);
      const TMeshColour& want = b.Normals.empty() ? kReliefWireColour : kReliefSurfaceColour;
      EXPECT_EQ(b.Rgb[0], want[0]);
      // The wireframe is outlined, the solid surface filled.
      EXPECT_EQ(b.Outline, b.Normals.empty());
      // Every lit normal points up out of the surface.
      for (size_t k = 2; k < b.Normals.size(); k += 3) EXPECT_GT(b.Normals[k], 0.0f);
    }
  }
}

TEST_F(ReliefScenePaint, AFullDetailPassGoesOutInBoundedBatches) {
  Make(300, 200);
  TRecordingPainter painter;
  EXPECT_TRUE(Scene.Paint(painter));
  const int64_t all = MeshTriangles(true, false, 1);
  // More than two full batches of triangles need at least three batches, so the limit below is
  // really put to use.
  ASSERT_GT(all, static_cast<int64_t>(kReliefBatchTriangles) * 2);
  EXPECT_EQ(static_cast<int64_t>(SceneTestTriangles(painter, true)), all);
  for (const TRecordedBatch& b : painter.Batches) EXPECT_LE(b.Xyz.size(), kReliefBatchTriangles * 9);
}

TEST_F(ReliefScenePaint, WhileMovingTheCellsStayCoarse) {
  Make(300, 200);  // base cell 4
  TRecordingPainter painter;
  painter.IsMoving = true;
  EXPECT_TRUE(Scene.Paint(painter));
  EXPECT_EQ(static_cast<int64_t>(SceneTestTriangles(painter, true)), MeshTriangles(true, true, 4));
  // A cell four steps wide covers 16 fine ones, so about a sixteenth of the triangles is expected;
  // the factor 8 leaves room for the edges.
  EXPECT_LT(SceneTestTriangles(painter, true) * 8, static_cast<size_t>(MeshTriangles(true, false, 1)));
}

TEST_F(ReliefScenePaint, APressOnThePaneEndsTheSolidPassAndSkipsTheWire) {
  Make(40, 37);
  XOptions.ScanOpt.IsViewWire = 1;
  TRecordingPainter painter;
  painter.Click = true;
  // False reports that the drawing was cut short.
  EXPECT_FALSE(Scene.Paint(painter));
  EXPECT_EQ(SceneTestTriangles(painter, false), 0u);
  EXPECT_LT(SceneTestTriangles(painter, true), static_cast<size_t>(MeshTriangles(true, false, 1)));
  // While the camera moves a press does not end the coarse pass.
  painter = TRecordingPainter();
  painter.Click = painter.IsMoving = true;
  EXPECT_TRUE(Scene.Paint(painter));
}

TEST_F(ReliefScenePaint, TheScannedCellIsOutlinedOnlyWhileWorkRuns) {
  Make(40, 37);
  XOptions.ScanOpt.SurfDetail3D = 2;
  for (const bool running : {false, true}) {
    Scan = {running, 10, 12};
    TRecordingPainter painter;
    EXPECT_TRUE(Scene.Paint(painter));
    size_t outlines = 0;
    for (const TRecordedBatch& b : painter.Batches)
      if (b.Outline && !b.Normals.empty()) {
        // Outlined batches with normals belong to the scanned cell alone, as the wireframe sends
        // none.
        outlines += b.Xyz.size() / 9;
        EXPECT_EQ(b.Rgb[0], kReliefCursorCellColour[0]);
      }
    EXPECT_EQ(outlines > 0, running);
    // The outline: four lines round the top and four down to the corners.
    EXPECT_EQ(painter.Prims.size(), running ? 8u : 0u);
    for (const TRecordedPrim& p : painter.Prims) {
      ASSERT_EQ(p.Vertices.size(), 2u);
      EXPECT_EQ(p.Vertices[0].Z, Relief.ZHigh * Relief.ZUnit);
      // Column 10 lies at 5.0, and the outline may reach four steps of 0.5 to either side: 3.0 to
      // 7.0.
      EXPECT_LE(p.Vertices[0].X, 10 * 0.5 + 4 * 0.5);
      EXPECT_GE(p.Vertices[0].X, 10 * 0.5 - 4 * 0.5);
    }
  }
}
