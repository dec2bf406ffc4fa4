/*
 * Puts vector paths on a layer and checks where they lie on the workpiece and how they fall
 * against a rectangle or a map of kept cells. Draw prepares the fixture's layer, which the
 * placement functions then read. Points are in micrometres, positions and cell sizes in 1/16000
 * mm, so 1 µm counts as 16 units.
 */
#include "document/edits/vec_path_placement.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/layers/layer.h"

namespace {

// A drawing of the points (micrometres) whose bounds start at the stored origin, placed at
// (x, y) in 1/16000 mm.
class VecPathPlacement : public ::testing::Test {
 protected:
  void Draw(std::vector<TPointF> points, int x, int y) {
    Layer.VecPath = std::make_shared<TVecPath>();
    Layer.VecPath->points = points;
    Layer.VecPath->types.assign(points.size(), 1);
    const TRectF b = GetVecPathBounds(*Layer.VecPath);
    Layer.VecX = b.x;
    Layer.VecY = b.y;
    Layer.X = x;
    Layer.Y = y;
  }
  TLayer Layer;
};

TEST_F(VecPathPlacement, TheExtentIsWhereThePathLiesOnTheWorkpiece) {
  // Bounds from (-2, 3) µm, 10 x 0.5 µm: the position names their top-left corner.
  Draw({{-2, 3}, {8, 3.5f}}, 1000, 2000);
  // The size becomes 160 x 8 units, which puts the far corner at (1160, 2008).
  EXPECT_EQ(GetVecPathExtent(Layer), (TRect{1000, 2000, 1160, 2008}));
}

TEST_F(VecPathPlacement, AgainstARectangle) {
  const TRect kept{0, 0, 1600, 1600};  // 100 x 100 µm
  struct Case {
    const char* name;
    std::vector<TPointF> points;
    int x, y;
    TPathPlacement where;
  };
  // A path ending on the region's edge at 1600 is still inside, but one starting there is outside.
  // A line without height can be inside, and a path enclosing the region is across it.
  const Case cases[] = {
      {"inside", {{0, 0}, {50, 50}}, 16, 16, TPathPlacement::Inside},
      {"filling it exactly", {{0, 0}, {100, 100}}, 0, 0, TPathPlacement::Inside},
      {"touching its right edge from outside",
       {{0, 0}, {10, 10}},
       1600,
       0,
       TPathPlacement::Outside},
      {"far above", {{0, 0}, {10, 10}}, 0, -5000, TPathPlacement::Outside},
      {"across the bottom", {{0, 0}, {10, 10}}, 0, 1500, TPathPlacement::Across},
      {"a line along the top edge", {{0, 0}, {50, 0}}, 0, 0, TPathPlacement::Inside},
      {"round the region", {{-10, -10}, {200, 200}}, -160, -160, TPathPlacement::Across},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Draw(c.points, c.x, c.y);
    EXPECT_EQ(PlaceVecPathInRect(Layer, kept), c.where);
  }
}

TEST_F(VecPathPlacement, AgainstTheKeptCellsOfAMap) {
  // 4 x 3 cells of 160 units (10 µm); the middle cell of the middle row is not kept.
  const std::vector<uint8_t> cells = {255, 255, 255, 255,  //
                                      255, 0,   255, 255,  //
                                      255, 255, 255, 255};
  // The map covers 640 x 480 units and the path spans 80. At (100, 170) it runs from x 100 to 180,
  // over a kept cell and the hole starting at 160, hence Across.
  const TByteMapView map{cells.data(), 4, 3};
  struct Case {
    const char* name;
    int x, y;  // a path of 5 x 5 µm
    TPathPlacement where;
  };
  const Case cases[] = {
      {"in one kept cell", 0, 0, TPathPlacement::Inside},
      {"over two kept cells", 480, 240, TPathPlacement::Inside},
      {"in the cell not kept", 170, 170, TPathPlacement::Outside},
      {"over the hole's edge", 100, 170, TPathPlacement::Across},
      {"reaching past the map's right side", 600, 0, TPathPlacement::Across},
      {"wholly left of the map", -200, 0, TPathPlacement::Outside},
      {"wholly below the map", 0, 500, TPathPlacement::Outside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Draw({{0, 0}, {5, 5}}, c.x, c.y);
    EXPECT_EQ(PlaceVecPathInMap(Layer, map, 160), c.where);
  }
}

TEST_F(VecPathPlacement, NoPathAndAnEmptyPath) {
  // Draw has not run, so the layer has no path, and that decides the answer even for an empty map.
  // A path without points is a separate case.
  EXPECT_EQ(PlaceVecPathInRect(Layer, {0, 0, 10, 10}), TPathPlacement::NoPath);
  EXPECT_EQ(PlaceVecPathInMap(Layer, {}, 160), TPathPlacement::NoPath);
  Layer.VecPath = std::make_shared<TVecPath>();
  EXPECT_EQ(PlaceVecPathInRect(Layer, {0, 0, 10, 10}), TPathPlacement::Outside);
}

}  // namespace
