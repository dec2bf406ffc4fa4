#include "document/work_layers/toolpath_points.h"

#include <gtest/gtest.h>

#include "document/work_layer_test_env.h"

namespace {

using ToolpathPoints = TWorkLayerTest;

// A command ending at (x, y); kind 'd' draws (pen word 0), 'u' lifts the pen for a move,
// 's' is a special command (dz 0x7fff) and 'z' a lifted move of no length in x and y.
TToolpathCmd Cmd(int32_t x, int32_t y, char kind) {
  TToolpathCmd c;
  c.X = x;
  c.Y = y;
  c.Dx = 10;
  c.Dy = 10;
  c.PenUp = kind == 'd' ? 0 : -1;
  if (kind == 's') c.Dz = 0x7fff;
  if (kind == 'z') c.Dx = c.Dy = 0;
  return c;
}

TEST_F(ToolpathPoints, PointsFollowTheCommands) {
  const struct {
    const char* name;
    std::string kinds;
    std::vector<uint8_t> types;
    // Index of the command each point takes its place from.
    std::vector<int> from;
  } cases[] = {
      {"drawn lines", "dddd", {0, 1, 1, 1}, {0, 1, 2, 3}},
      // Command i decides the type of point i + 1.
      {"a lifted move starts the next point", "ddudd", {0, 1, 1, 0, 1}, {0, 1, 2, 3, 4}},
      {"special commands and moves of no length draw",
       "ddszdd",
       {0, 1, 1, 1, 1, 1},
       {0, 1, 2, 3, 4, 5}},
      // Two starts in a row: the first becomes a line back to the point before it.
      {"a one-point figure is folded away", "dduudd", {0, 1, 1, 1, 0, 1}, {0, 1, 2, 2, 4, 5}},
      // A start as the last point becomes a copy of the one before.
      {"a trailing start is folded away", "ddddud", {0, 1, 1, 1, 1, 1}, {0, 1, 2, 3, 4, 4}},
      {"the first command's kind does not matter", "uu", {0, 1}, {0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Work.Cmds.clear();
    for (size_t i = 0; i < c.kinds.size(); ++i) {
      Work.Cmds.push_back(
          Cmd(static_cast<int32_t>(100 * i), static_cast<int32_t>(7 * i), c.kinds[i]));
    }
    ASSERT_EQ(LoadGPathPoints(), 1);
    EXPECT_EQ(gLayers->PathPointTypes, c.types);
    ASSERT_EQ(gLayers->PathPoints.size(), c.from.size());
    for (size_t i = 0; i < c.from.size(); ++i) {
      const int j = c.from[i];
      EXPECT_EQ(gLayers->PathPoints[i], (TPointF{100.0f * j, -7.0f * j})) << i;
    }
  }
}

TEST_F(ToolpathPoints, NoPointsWithoutAToolpath) {
  Work.Cmds = {Cmd(1, 2, 'd'), Cmd(3, 4, 'd'), Cmd(5, 6, 'd')};
  ASSERT_EQ(LoadGPathPoints(), 1);
  ASSERT_EQ(gLayers->PathPoints.size(), 3u);

  Work.Cmds.resize(1);
  EXPECT_EQ(LoadGPathPoints(), 0);
  EXPECT_TRUE(gLayers->PathPoints.empty());
  EXPECT_TRUE(gLayers->PathPointTypes.empty());

  // A command that cannot be read leaves no half-filled points.
  Work.Cmds = {Cmd(1, 2, 'd'), Cmd(3, 4, 'd'), Cmd(5, 6, 'd')};
  Work.BadCmdFrom = 2;
  EXPECT_EQ(LoadGPathPoints(), 0);
  EXPECT_TRUE(gLayers->PathPoints.empty());

  // Extreme coordinates are negated without overflow.
  Work.BadCmdFrom = -1;
  Work.Cmds = {Cmd(0, INT32_MIN, 'd'), Cmd(INT32_MAX, INT32_MAX, 'd')};
  ASSERT_EQ(LoadGPathPoints(), 1);
  EXPECT_GT(gLayers->PathPoints[0].y, 0.0f);
  EXPECT_LT(gLayers->PathPoints[1].y, 0.0f);

  gLayers->FreePathPoints(true);
  EXPECT_TRUE(gLayers->PathPoints.empty());
  EXPECT_EQ(gLayers->PathPoints.capacity(), 0u);
}

TEST_F(ToolpathPoints, VecOriginComesFromTheLoadedFile) {
  const int slot = AddVecLayer();
  const int other = AddVecLayer();
  TLayer& l = gLayers->GetLyr(slot);
  l.VecX = 12.5f;
  l.VecY = -4.0f;
  TGFileAttr valid;
  valid.cropRes = 1;
  valid.nPoints = 6;
  valid.bounds[2] = valid.bounds[3] = 16;
  valid.firstPtOfs = {-160, 328};

  struct Case {
    const char* name;
    int loadedLyr;
    bool hasCmds;
    TGFileAttr attr;
    bool fromFile;
  };
  TGFileAttr noBounds = valid;
  noBounds.bounds[3] = 0;
  TGFileAttr badCrop = valid;
  badCrop.cropRes = 4;
  const Case cases[] = {
      {"loaded for the layer", slot, true, valid, true},
      {"another layer's file", other, true, valid, false},
      {"no commands", slot, false, valid, false},
      {"no height", slot, true, noBounds, false},
      {"unknown crop", slot, true, badCrop, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Work.LoadedLyr = c.loadedLyr;
    Work.Cmds.assign(c.hasCmds ? 2 : 0, TToolpathCmd{});
    Work.Attr = c.attr;
    TPointF origin;
    EXPECT_EQ(l.GetVecOrigin(origin), c.fromFile);
    EXPECT_EQ(origin, c.fromFile ? (TPointF{-10.0f, 20.5f}) : (TPointF{12.5f, -4.0f}));
  }
}

}  // namespace
