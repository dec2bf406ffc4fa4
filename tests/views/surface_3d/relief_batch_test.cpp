// The relief's triangles in a bounded buffer: batches never larger than the buffer, nothing
// lost or repeated, one way of drawing per batch, lines drawn as they come.

#include "views/surface_3d/relief_batch.h"

#include <gtest/gtest.h>

#include "support/recording_painter.h"

namespace {

// The x of the first vertex is the triangle's number, by which the tests recognise it in the float
// arrays.
std::array<TMeshPoint, 3> BatchTestTriangle(double x) {
  return {{{x, 0, -1}, {x + 1, 0, -1}, {x, 1, -1}}};
}

}  // namespace

TEST(ReliefBatch, BatchesStayWithinTheBufferAndKeepEveryTriangleInOrder) {
  struct TCase {
    size_t Capacity;
    int Triangles;
    size_t Batches;
  };
  // Batches are the triangles divided by the capacity, rounded up: 7 in threes make 3, the last
  // one sent by Flush. A capacity of 0 works as 1, and no triangles make no batch.
  const TCase cases[] = {{3, 7, 3}, {3, 6, 2}, {1, 2, 2}, {0, 2, 2}, {100, 5, 1}, {4, 0, 0}};
  for (const TCase& c : cases) {
    TRecordingPainter painter;
    TReliefBatch batch(painter, c.Capacity, 2.0, false);
    const TMeshPoint up = {0, 0, 1};
    for (int k = 0; k < c.Triangles; ++k)
      batch.Triangle(BatchTestTriangle(k), &up, kReliefSurfaceColour, false);
    batch.Flush();
    batch.Flush();  // nothing held: nothing more sent
    ASSERT_EQ(painter.Batches.size(), c.Batches) << c.Capacity << " / " << c.Triangles;
    EXPECT_EQ(batch.TrianglesSent(), c.Triangles);
    std::vector<float> xs;
    for (const TRecordedBatch& b : painter.Batches) {
      // Three vertices of three floats make 9 a triangle, and the normals are stored per vertex
      // alongside.
      EXPECT_LE(b.Xyz.size(), std::max<size_t>(c.Capacity, 1) * 9);
      EXPECT_EQ(b.Normals.size(), b.Xyz.size());
      EXPECT_FALSE(b.Outline);
      // Steps from triangle to triangle and picks up the first vertex's x, so a lost, repeated or
      // misplaced one shows up below.
      for (size_t v = 0; v < b.Xyz.size(); v += 9) xs.push_back(b.Xyz[v]);
    }
    for (int k = 0; k < c.Triangles; ++k) EXPECT_EQ(xs[static_cast<size_t>(k)], k);
  }
}

TEST(ReliefBatch, EachBatchIsLitOrNotAndSolidOrOutlinedThroughout) {
  TRecordingPainter painter;
  TReliefBatch batch(painter, 100, 1.5, false);
  const TMeshPoint up = {0, 0, 1};
  // Colour is stored per vertex, so the first two triangles share a batch in spite of their
  // colours. The outline flag and then the missing normal each start another, since those hold for
  // a whole batch.
  batch.Triangle(BatchTestTriangle(0), &up, kReliefSurfaceColour, false);
  batch.Triangle(BatchTestTriangle(1), &up, kReliefDetailColour, false);
  batch.Triangle(BatchTestTriangle(2), &up, kReliefCursorCellColour, true);
  batch.Triangle(BatchTestTriangle(3), nullptr, kReliefWireColour, false);
  batch.Flush();
  ASSERT_EQ(painter.Batches.size(), 3u);
  const TRecordedBatch& lit = painter.Batches[0];
  ASSERT_EQ(lit.Xyz.size(), 18u);
  EXPECT_EQ(lit.Normals[2], 1.0f);
  // The colour goes with each vertex of its triangle.
  EXPECT_EQ(lit.Rgb[0], kReliefSurfaceColour[0]);
  EXPECT_EQ(lit.Rgb[6], kReliefSurfaceColour[0]);
  // Index 9 opens the second triangle, and 17 is the last component of its last vertex.
  EXPECT_EQ(lit.Rgb[9], kReliefDetailColour[0]);
  EXPECT_EQ(lit.Rgb[17], kReliefDetailColour[2]);
  EXPECT_FALSE(lit.Outline);
  EXPECT_FALSE(lit.HideFirstEdges);
  EXPECT_TRUE(painter.Batches[1].Outline);
  EXPECT_TRUE(painter.Batches[1].HideFirstEdges);
  EXPECT_EQ(painter.Batches[1].LineWidth, 1.5);
  EXPECT_EQ(painter.Batches[1].Rgb[0], kReliefCursorCellColour[0]);
  EXPECT_TRUE(painter.Batches[2].Normals.empty());
  EXPECT_EQ(painter.Batches[2].Rgb[1], kReliefWireColour[1]);
}

TEST(ReliefBatch, LinesAreDrawnAtOnceInTheirColour) {
  TRecordingPainter painter;
  TReliefBatch batch(painter, 10, 3.0, false);
  // No Flush follows: lines go past the triangle buffer.
  batch.Line({1, 2, 3}, {4, 5, 6}, kReliefCursorLineColour);
  ASSERT_EQ(painter.Prims.size(), 1u);
  const TRecordedPrim& p = painter.Prims[0];
  EXPECT_EQ(p.Prim, EScenePrim::LineStrip);
  EXPECT_EQ(p.Size, 3.0);
  ASSERT_EQ(p.Vertices.size(), 2u);
  EXPECT_EQ(p.Vertices[1].Z, 6);
  EXPECT_EQ(p.Vertices[0].Color.G, kReliefCursorLineColour[1]);
}

TEST(ReliefBatch, TheWireframeOutlinesEveryTriangleWithoutItsFirstEdge) {
  TRecordingPainter painter;
  // The last argument turns on the wireframe for the whole buffer. The second triangle's own
  // outline flag then makes no difference, and both fit in one batch.
  TReliefBatch batch(painter, 100, 1.0, true);
  batch.Triangle(BatchTestTriangle(0), nullptr, kReliefWireColour, false);
  batch.Triangle(BatchTestTriangle(1), nullptr, kReliefCursorCellColour, true);
  batch.Flush();
  ASSERT_EQ(painter.Batches.size(), 1u);
  EXPECT_TRUE(painter.Batches[0].Outline);
  EXPECT_TRUE(painter.Batches[0].HideFirstEdges);
  EXPECT_EQ(painter.Batches[0].Xyz.size(), 18u);
}
