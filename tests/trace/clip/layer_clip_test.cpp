// A vector layer's path against a selection or the workpiece contour: where its box lies
// decides before anything is cut.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/layers/layer.h"
#include "document/layers/layer_flags.h"
#include "document/seams/path_clip_services.h"
#include "trace/clip/layer_clip.h"
#include "trace/clip/path_buf.h"

namespace {

constexpr int MM = 16000;

// A drawing of one line right 4 mm and one down 2 mm, its top-left corner at (x, y) mm.
std::unique_ptr<TLayer> Drawing(double x, double y) {
  auto owned = std::make_unique<TLayer>();
  TLayer& l = *owned;
  l.Flags = LF_USED | LF_VECTOR;
  l.VecPath = std::make_shared<TVecPath>();
  l.VecPath->points = {{0, 0}, {4000, 0}, {4000, 2000}};
  l.VecPath->types = {0, 1, 1};
  l.VecW = 4000;
  l.VecH = 2000;
  l.X = static_cast<int32_t>(x * MM);
  l.Y = static_cast<int32_t>(y * MM);
  return owned;
}

TEST(LayerClip, TheBoxAgainstTheSelectionDecidesFirst) {
  // The selection: 10 x 10 mm from (20, 20) mm.
  const TRect sel{20 * MM, 20 * MM, 30 * MM, 30 * MM};
  struct TCase {
    const char* What;
    double X, Y;  // mm
    int Flags;
    int Result;
    size_t Points;  // of the clipped path
  };
  const TCase cases[] = {
      {"within", 22, 22, 0, PATH_CLIP_WHOLE, 0},
      {"disjoint", 40, 22, 0, PATH_CLIP_NOTHING, 0},
      // 0.5 mm inside the right edge and the bottom: under 1 mm both ways.
      {"overlapping less than 1 mm both ways", 29.5, 29.5, 0, PATH_CLIP_NOTHING, 0},
      {"across the right edge", 28, 22, 0, PATH_CLIP_CUT, 2},
      {"across, only tested", 28, 22, PATH_BUF_TEST_ONLY, PATH_CLIP_CUT, 0},
      {"inverted: within", 22, 22, PATH_BUF_INVERTED, PATH_CLIP_NOTHING, 0},
      {"inverted: disjoint", 40, 22, PATH_BUF_INVERTED, PATH_CLIP_WHOLE, 0},
      {"inverted: overlapping less than 1 mm both ways", 29.5, 29.5, PATH_BUF_INVERTED,
       PATH_CLIP_WHOLE, 0},
      {"inverted: across the right edge", 28, 22, PATH_BUF_INVERTED, PATH_CLIP_CUT, 3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const std::unique_ptr<TLayer> l = Drawing(c.X, c.Y);
    TPathBuf outline(sel, c.Flags);
    TVecPath out;
    EXPECT_EQ(ClipVecPathSel(*l, sel, out, outline), c.Result);
    EXPECT_EQ(out.points.size(), c.Points);
  }
}

TEST(LayerClip, TheClippedPathStaysInTheLayersCoordinates) {
  const TRect sel{20 * MM, 20 * MM, 30 * MM, 30 * MM};
  const std::unique_ptr<TLayer> l = Drawing(28, 22);
  TPathBuf outline(sel, 0);
  TVecPath out;
  ASSERT_EQ(ClipVecPathSel(*l, sel, out, outline), PATH_CLIP_CUT);
  EXPECT_EQ(out.points, (std::vector<TPointF>{{0, 0}, {2000, 0}}));
  TPathBuf outside(sel, PATH_BUF_INVERTED);
  ASSERT_EQ(ClipVecPathSel(*l, sel, out, outside), PATH_CLIP_CUT);
  EXPECT_EQ(out.points, (std::vector<TPointF>{{2000, 0}, {4000, 0}, {4000, 2000}}));
}

TEST(LayerClip, ALayerWithoutAUsedDrawingHasNoPath) {
  const TRect sel{0, 0, 10 * MM, 10 * MM};
  TPathBuf outline(sel, 0);
  TVecPath out;
  const std::unique_ptr<TLayer> noPath = Drawing(1, 1);
  noPath->VecPath.reset();
  EXPECT_EQ(ClipVecPathSel(*noPath, sel, out, outline), PATH_CLIP_NO_PATH);
  const std::unique_ptr<TLayer> raster = Drawing(1, 1);
  raster->Flags = LF_USED | LF_RASTER;
  EXPECT_EQ(ClipVecPathSel(*raster, sel, out, outline), PATH_CLIP_NO_PATH);
  EXPECT_EQ(ClipVecPath(*raster, out, outline), PATH_CLIP_NO_PATH);
}

TEST(LayerClip, TheWorkpieceContourCutsEvenWithinItsBounds) {
  // A triangle on a 10 x 10 mm workpiece: its hypotenuse from (10, 0) to (0, 10) mm.
  TPathBuf outline;
  outline.SetPoints({{0, 0}, {10000, 0}, {0, 10000}}, 10 * MM, 10 * MM);
  EXPECT_EQ(outline.Bounds, (TRectF{0, 0, 10000, 10000}));
  struct TCase {
    const char* What;
    int X, Y;
    int Result;
    std::vector<TPointF> Want;
  };
  const TCase cases[] = {
      {"inside the triangle", 1, 1, PATH_CLIP_CUT, {{0, 0}, {4000, 0}, {4000, 2000}}},
      // The top line from (5, 3) mm meets the hypotenuse at (7, 3) mm.
      {"across the hypotenuse", 5, 3, PATH_CLIP_CUT, {{0, 0}, {2000, 0}}},
      {"in the bounds, beyond the hypotenuse", 6, 7, PATH_CLIP_NOTHING, {}},
      {"off the workpiece", 20, 1, PATH_CLIP_NOTHING, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TVecPath out;
    EXPECT_EQ(ClipVecPath(*Drawing(c.X, c.Y), out, outline), c.Result);
    EXPECT_EQ(out.points, c.Want);
  }
}

}  // namespace
