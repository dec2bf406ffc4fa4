/*
 * Checks how TransformVecLyr turns or scales the drawing of a vector layer, using a layout fixture
 * and a toolpath that records what it reads. Each test adds a drawing, transforms it and looks at
 * the layer's path and bounds; the first quarter-turn test also follows the change into the G-code
 * file and a linked repeat pass. Refused layers must come out unchanged, with nothing read by the
 * toolpath.
 */
#include "document/vectors/vec_layer_change.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/layout_test_env.h"
#include "document/recording_toolpath.h"
#include "document/vectors/layer_gcode.h"

namespace {

class VecLayerChange : public TLayoutTest {
 protected:
  // A repeat pass of the layer at the top.
  TLayer& AddPass(TLayer& base) {
    // base is used again after NewLyr adds a slot, so references to existing layers have to stay
    // valid while the table grows.
    const int slot = gLayers->NewLyr(gLayers->Count, LF_VECTOR | LF_REPEAT);
    TLayer& pass = gLayers->GetLyr(slot);
    pass.LinkRepeatPass(base, &base);
    return pass;
  }
  // The attribute block of the last G-code file the toolpath read.
  TGFileAttr LastAttr() const {
    TGFileAttr attr;
    if (Toolpath.Reads.empty()) return attr;
    const std::string& text = Toolpath.Reads.back().Text;
    ParseGFileAttrLine(attr, text.substr(0, text.find('\n')));
    return attr;
  }

  TRecordingToolpath Toolpath;
};

TEST_F(VecLayerChange, AQuarterTurnKeepsTheTopLeftAndRemakesEverythingThatShowsTheDrawing) {
  TLayer& l = AddDrawing("a.kvx");
  TLayer& pass = AddPass(l);
  const int32_t x = l.X, y = l.Y;
  const std::shared_ptr<TVecPath> before = l.VecPath;
  // Adding the layers may already have logged calls, so the log is emptied to leave only those of
  // the transform.
  Calls.clear();

  ASSERT_EQ(TransformVecLyr(l, 1, 1, 1), 1);
  // (x, y) -> (y, -x) about the first point, which stays at the origin.
  EXPECT_EQ(l.VecPath->points, (std::vector<TPointF>{{0, 0}, {2, -10.5f}, {7.25f, -3}}));
  EXPECT_EQ((std::vector<float>{l.VecX, l.VecY, l.VecW, l.VecH}),
            (std::vector<float>{0, -10.5f, 7.25f, 10.5f}));
  EXPECT_EQ(l.X, x);
  EXPECT_EQ(l.Y, y);
  // Whoever held the old drawing keeps it.
  EXPECT_EQ(before->points[1], (TPointF{10.5f, 2}));

  ASSERT_FALSE(Toolpath.Reads.empty());
  EXPECT_EQ(Toolpath.Reads.back().File, MakeVecGFileName(l.SrcPath));
  const TGFileAttr attr = LastAttr();
  // The file states its size in sixteenths of a path unit: 7.25 * 16 = 116 wide and 10.5 * 16 =
  // 168 high.
  EXPECT_EQ(attr.bounds[2], 116);
  EXPECT_EQ(attr.bounds[3], 168);

  EXPECT_EQ(pass.VecPath, l.VecPath);
  EXPECT_EQ(pass.X, x);
  EXPECT_EQ(pass.VecH, l.VecH);
  EXPECT_NE(std::find(Calls.begin(), Calls.end(), "contour 4"), Calls.end());
}

TEST_F(VecLayerChange, AQuarterTurnEachWayGivesTheDrawingBack) {
  TLayer& l = AddDrawing("a.kvx");
  const TVecPath before = *l.VecPath;
  ASSERT_EQ(TransformVecLyr(l, 1, 1, 1), 1);
  ASSERT_EQ(TransformVecLyr(l, 1, 1, 2), 1);
  ASSERT_EQ(l.VecPath->points.size(), before.points.size());
  for (size_t i = 0; i < before.points.size(); ++i) {
    EXPECT_FLOAT_EQ(l.VecPath->points[i].x, before.points[i].x);
    EXPECT_FLOAT_EQ(l.VecPath->points[i].y, before.points[i].y);
  }
  EXPECT_FLOAT_EQ(l.VecW, 10.5f);
  EXPECT_FLOAT_EQ(l.VecH, 7.25f);
}

TEST_F(VecLayerChange, AScaleMovesThePathToItsFirstPointAndTakesItsBoundsAgain) {
  TLayer& l = AddDrawing("a.kvx");
  // Editing the points in place leaves the stored bounds stale. Shifted by (4, 6) the points are
  // (0, 0), (4, 0) and (0, -4), and scaling by 2 and 0.5 gives (8, 0) and (0, -2).
  l.VecPath->points = {{4, 6}, {8, 6}, {4, 2}};
  ASSERT_EQ(TransformVecLyr(l, 2, 0.5f, 0), 1);
  EXPECT_EQ(l.VecPath->points, (std::vector<TPointF>{{0, 0}, {8, 0}, {0, -2}}));
  EXPECT_EQ((std::vector<float>{l.VecX, l.VecY, l.VecW, l.VecH}),
            (std::vector<float>{0, -2, 8, 2}));
}

TEST_F(VecLayerChange, OnlyAUsedVectorLayerWithAPathOfItsOwnTurns) {
  enum TKind { OTHER_KIND, REPEAT_PASS, RASTER, NO_PATH };
  const struct {
    const char* name;
    TKind what;
  } cases[] = {{"another kind", OTHER_KIND},
               {"a repeat pass", REPEAT_PASS},
               {"a raster layer", RASTER},
               {"no path", NO_PATH}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DeleteAllLyrs(false);
    TLayer* l = c.what == RASTER ? &AddPicture("p.bmp", 3, 2) : &AddDrawing("a.kvx");
    if (c.what == REPEAT_PASS) l = &AddPass(*l);
    if (c.what == NO_PATH) l->VecPath.reset();
    // The pointer shows a swapped path and the copied points show an edit in place, so both are
    // kept.
    const std::shared_ptr<TVecPath> path = l->VecPath;
    const TVecPath points = path ? *path : TVecPath{};
    const float w = l->VecW;
    EXPECT_EQ(TransformVecLyr(*l, 1, 1, c.what == OTHER_KIND ? 6 : 1), 0);
    EXPECT_EQ(l->VecPath, path);
    if (path) {
      EXPECT_EQ(*path, points);
    }
    EXPECT_EQ(l->VecW, w);
  }
  EXPECT_TRUE(Toolpath.Reads.empty());
}

}  // namespace
