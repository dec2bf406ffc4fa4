#include <gtest/gtest.h>

#include <vector>

#include "support/recording_painter.h"
#include "support/vector_path_source.h"
#include "toolpath/spindle_load/spindle_load_colors.h"
#include "views/toolpath_3d/load_sample_cursor.h"
#include "views/toolpath_3d/path_strip.h"

namespace {

// Four moves along X, 10 mm apart, each on its own line; a scale from base 40 to full 120.
TVectorPathSource LoadPath() {
  TVectorPathSource s;
  for (int i = 0; i < 4; ++i) s.AddMove(i * 10000, 0, 0, i, false);
  s.Load.Exists = true;
  s.Load.Base = 40;
  s.Load.FullScale = 120;
  s.Load.Ref = 300;
  s.Load.Generation = 7;
  return s;
}

TSpndA LoadSample(int cmd, int pos, int axis, int load) {
  return {cmd, pos, (static_cast<uint32_t>(load) << 16) | static_cast<uint32_t>(axis)};
}

TRgba StepColour(int step, float alpha = 1) {
  const TLoadRgba c = MakeSpindleLoadColors(1.0)[static_cast<size_t>(step)];
  return {static_cast<float>(c.R), static_cast<float>(c.G), static_cast<float>(c.B), alpha};
}

TPathStripArgs LoadArgs(int to) {
  TPathStripArgs a;
  a.To = to;
  a.ShowLoad = true;
  a.Fade = {30, 40, 80, false};
  return a;
}

struct TWantVertex {
  double X, Y;
  TRgba Color;
};

void ExpectStrip(const TRecordedPrim& strip, const std::vector<TWantVertex>& want) {
  ASSERT_EQ(strip.Vertices.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    const TRecordedVertex& v = strip.Vertices[i];
    EXPECT_DOUBLE_EQ(v.X, want[i].X);
    EXPECT_DOUBLE_EQ(v.Y, want[i].Y);
    EXPECT_FLOAT_EQ(v.Color.R, want[i].Color.R);
    EXPECT_FLOAT_EQ(v.Color.G, want[i].Color.G);
    EXPECT_FLOAT_EQ(v.Color.B, want[i].Color.B);
    EXPECT_FLOAT_EQ(v.Color.A, want[i].Color.A);
  }
}

TEST(LoadStrip, BendsThroughTheSamplesEachPieceInItsLoadStep) {
  TVectorPathSource src = LoadPath();
  // Loads 80 (step 5) and 116 (step 9) on the first move, 40 (step 0) on the third.
  src.Load.Samples = {LoadSample(0, 2500, 0, 80), LoadSample(0, 7500, 0, 116),
                      LoadSample(2, 25000, 0, 40)};
  TRecordingPainter p;
  ASSERT_TRUE(DrawPathStrip(src, p, LoadArgs(4)));
  ASSERT_EQ(p.Prims.size(), 1u);
  const TRgba feed = kFeedColor;
  // The load holds from its point on, over the next moves, until the next sample; after the
  // last one the path is plain again from the next move.
  ExpectStrip(p.Prims[0], {{0, 0, feed},
                           {2.5, 0, feed},
                           {2.5, 0, StepColour(5)},
                           {7.5, 0, StepColour(5)},
                           {7.5, 0, StepColour(9)},
                           {10, 0, StepColour(9)},
                           {20, 0, StepColour(9)},
                           {25, 0, StepColour(9)},
                           {25, 0, StepColour(0)},
                           {30, 0, StepColour(0)},
                           {30, 0, feed},
                           {30, 0, feed}});
}

TEST(LoadStrip, SamplePointsByAxisKeptOnTheirMove) {
  const struct {
    int DirX, DirY, Pos, Axis;
    double WantX, WantY;
  } cases[] = {
      {1, 0, 4000, 0, 4, 0},      // along X
      {0, 1, -6000, 1, 0, 6},     // Y counts the other way round
      {1, 1, 3000, 0, 3, 3},      // a diagonal, placed by its X
      {1, 0, 14000, 0, 10, 0},    // beyond the move's end: at its end
      {1, 0, -2000, 0, 0, 0},     // before its start: at its start
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Pos);
    TVectorPathSource src = LoadPath();
    src.Cmds.clear();
    src.AddMove(0, 0, 0, 0, false);
    src.AddMove(10000 * c.DirX, 10000 * c.DirY, 0, 1, false);
    src.Load.Samples = {LoadSample(0, c.Pos, c.Axis, 80)};
    TRecordingPainter p;
    ASSERT_TRUE(DrawPathStrip(src, p, LoadArgs(2)));
    const auto& v = p.Prims[0].Vertices;
    ASSERT_GE(v.size(), 3u);
    EXPECT_DOUBLE_EQ(v[1].X, c.WantX);
    EXPECT_DOUBLE_EQ(v[1].Y, c.WantY);
    EXPECT_DOUBLE_EQ(v[2].X, c.WantX);
    EXPECT_FLOAT_EQ(v[2].Color.G, StepColour(5).G);
  }
}

TEST(LoadStrip, RapidsNoLoadAndTheMilledPartTakeTheirColours) {
  TVectorPathSource src;
  src.AddMove(0, 0, 0, 0, false);
  src.AddMove(10000, 0, 0, 1, true);
  src.AddMove(20000, 0, 0, 2, false);
  src.AddMove(30000, 0, 0, 3, false);
  src.Load = LoadPath().Load;
  src.Load.Samples = {LoadSample(0, 5000, 0, 0), LoadSample(1, 15000, 0, 100),
                      LoadSample(2, 25000, 0, 100)};
  TRecordingPainter p;
  TPathStripArgs a = LoadArgs(4);
  a.DoneUpTo = 0;
  ASSERT_TRUE(DrawPathStrip(src, p, a));
  TRgba doneFeed = kFeedColor;
  doneFeed.A = 0.4f;
  const TRgba rapid = kRapidColor, feed = kFeedColor;
  // A load of 0 and a rapid move show the plain colours; milled moves fade by the milled
  // percentage only.
  ExpectStrip(p.Prims[0], {{0, 0, doneFeed},
                           {5, 0, doneFeed},
                           {5, 0, doneFeed},
                           {10, 0, doneFeed},
                           {10, 0, rapid},
                           {15, 0, rapid},
                           {15, 0, rapid},
                           {20, 0, rapid},
                           {20, 0, StepColour(8)},
                           {25, 0, StepColour(8)},
                           {25, 0, StepColour(8)},
                           {30, 0, StepColour(8)},
                           {30, 0, feed},
                           {30, 0, feed}});
}

TEST(LoadStrip, OnlyAtFullDetailWhenShownAndRecorded) {
  const struct {
    bool Show, Exists;
    int Step;
  } cases[] = {{false, true, 1}, {true, false, 1}, {true, true, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Step);
    TVectorPathSource src = LoadPath();
    src.Load.Exists = c.Exists;
    src.Load.Samples = {LoadSample(0, 5000, 0, 100)};
    TRecordingPainter p;
    TPathStripArgs a = LoadArgs(4);
    a.ShowLoad = c.Show;
    a.Step = c.Step;
    ASSERT_TRUE(DrawPathStrip(src, p, a));
    for (const TRecordedVertex& v : p.Prims[0].Vertices) {
      EXPECT_NE(v.X, 5.0);
      EXPECT_FLOAT_EQ(v.Color.B, 1.0f);
    }
  }
}

TEST(LoadSampleCursor, WalksRunsOfSamplesAndStopsWhenTheRecordIsMadeAgain) {
  TVectorPathSource src = LoadPath();
  for (int i = 0; i < 2500; ++i) src.Load.Samples.push_back(LoadSample(i, i, 0, 50));
  {
    TLoadSampleCursor walk(src, src.LoadScale());
    int seen = 0;
    for (; walk.Cur(); walk.Next()) EXPECT_EQ(walk.Cur()->Cmd, seen++);
    EXPECT_EQ(seen, 2500);
  }
  TLoadSampleCursor walk(src, src.LoadScale());
  walk.SkipBefore(1500);
  ASSERT_NE(walk.Cur(), nullptr);
  EXPECT_EQ(walk.Cur()->Cmd, 1500);
  // A new job's record replaces this one while the path is drawn: the walk ends at the end of
  // the run it holds rather than mixing in the new record's samples.
  ++src.Load.Generation;
  walk.SkipBefore(2100);
  EXPECT_EQ(walk.Cur(), nullptr);
}

}  // namespace
