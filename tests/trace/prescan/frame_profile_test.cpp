// The Z profile of a raster frame over a scanned surface: sampling, unknown heights, the limit
// per sample and where the excess goes, the tracking error and the feed it lowers, the reversal
// check, and the frames that give no profile. No main frame: steps are 1600 (X), 800 (Y) and
// 400 (Z) units, so one X step is 100 µm, one Y step 50 µm and one Z step 25 µm.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <vector>

#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "surface/grid/scan_grid.h"
#include "trace/frames/frame.h"
#include "trace/frames/frame_list.h"
#include "trace/prescan/frame_profile.h"
#include "trace/prescan/prescan_params.h"
#include "trace/trace_kinds.h"
#include "support/test_scan_grid.h"

namespace {

constexpr int32_t kZStepMkm = 25;

class FrameProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SavedLayers = gLayers;
    gLayers = nullptr;
    Opt.VzMaxPrescan = 1000;
    Opt.DxPScanMkm = 100;
    Opt.VxFast = 3000;
    Opt.VyFast = 3000;
    Opt.TzLaserDelay = 0;
    // Ramps of the least length at every feed: a lower feed shortens no line.
    Opt.AccLaserMmSec2 = 0;
    Opt.LaserPrescanZErrMaxMkm = 2500;
    Ctl.LyrSlot = 0;
    Ctl.XStep = 1600;
    Ctl.ZStep = 400;
    Ctl.DxSteps = 1;
    Ctl.DxMkm = 100;
    Ctl.DySteps = 2;
    Ctl.DyMkm = 100;
    Ctl.Feed = Ctl.Feed0 = 1000;
    Ctl.FeedMin = 200;
    Ctl.DzMaxLine = 20.001;
    Ctl.DzMaxMoveX = 20.001;
    Ctl.DzMaxMoveY = 20.001;
    Ctl.ZErrMaxSteps = 100;
    // A flat surface 0..80 mm along X at 0..1 mm along Y.
    Flat(801);
  }
  void TearDown() override {
    Grid.reset();
    gLayers = SavedLayers;
  }

  // Every column of both rows at the height in Z steps.
  void Flat(int cols) {
    Grid.reset();
    Grid = std::make_unique<TTestScanGrid>(0, 0, cols, 11, 100);
    Grid->Fill([](int, int) { return 0; });
  }
  void SetColumn(int col, int32_t zSteps) {
    const int32_t z = zSteps == INT_MAX ? SCAN_Z_UNKNOWN : zSteps * kZStepMkm;
    for (int r = 0; r < gScanGrid.ny; ++r) TScanGrid::StoreZ(*gScanGrid.Point(col, r), z);
    Grid->Finish();
  }
  // The list: a start at (x0, y0), then the frame of the kind ending at (x1, y1).
  void Frames(int16_t kind, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    List.Clear();
    List.kind = TR_BMP;
    List.InitArray();
    TFrame start{};
    start.kind = FRM_START;
    start.x = x0;
    start.y = y0;
    List.SetFrame(0, start);
    TFrame f{};
    f.kind = kind;
    f.x = x1;
    f.y = y1;
    f.dx = x1 - x0;
    f.dy = y1 - y0;
    List.SetFrame(1, f);
  }
  int Profile(bool preparation = false) {
    Buf.fill(0x5555);
    TProfileJob job{Ctl, ZRef, Opt, 1, preparation ? &Stat : nullptr, {}};
    if (preparation) job.Copy = Copy;
    return GetPrescanFrameZ(List, 1, job, Buf);
  }
  std::vector<int16_t> Increments(int n) const {
    return std::vector<int16_t>(Buf.begin() + 2, Buf.begin() + 2 + n);
  }

  TLayers* SavedLayers = nullptr;
  TOptions Opt;
  TPrescanCtl Ctl;
  int32_t ZRef = 0;
  TPrescanStat Stat;
  TFrameList List;
  std::unique_ptr<TTestScanGrid> Grid;
  std::array<int16_t, PRESCAN_BUF_ELEMS> Buf{};
  std::array<int16_t, PRESCAN_COPY_ELEMS> Copy{};
};

TEST_F(FrameProfileTest, ALineTakesAtMost799Samples) {
  // A line of n spacings takes n + 1 samples: the one landing on its end and the last one,
  // put on the end again.
  Frames(FRM_LINE, 0, 0, 798, 0);
  EXPECT_EQ(Profile(), 799);
  Frames(FRM_LINE, 0, 0, 799, 0);
  EXPECT_EQ(Profile(), PSZ_TOO_LONG);
  // Running the other way, the same.
  Frames(FRM_LINE, 798, 0, 0, 0);
  EXPECT_EQ(Profile(), 799);
  Frames(FRM_LINE, 799, 0, 0, 0);
  EXPECT_EQ(Profile(), PSZ_TOO_LONG);
}

TEST_F(FrameProfileTest, UnknownSurface) {
  Flat(11);
  SetColumn(4, 16);
  for (int c = 5; c <= 10; ++c) SetColumn(c, 16);
  for (int c = 1; c <= 3; ++c) SetColumn(c, INT_MAX);
  Frames(FRM_LINE, 0, 0, 10, 0);
  // The surface bridges the columns not scanned: the rise to the next scanned one is shared out.
  ASSERT_EQ(Profile(), 11);
  EXPECT_EQ(Increments(11), (std::vector<int16_t>{4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Buf[0], 0);
  EXPECT_EQ(Buf[1], 16);
  // A rise that does not divide evenly is rounded at each sample, and still adds up.
  SetColumn(4, 17);
  for (int c = 5; c <= 10; ++c) SetColumn(c, 17);
  ASSERT_EQ(Profile(), 11);
  EXPECT_EQ(Increments(4), (std::vector<int16_t>{4, 5, 4, 4}));

  // Right of the grid's last column the surface ends.
  const struct {
    const char* What;
    int32_t X0, X1;
    int Code;
  } ends[] = {{"at the start", 12, 2, PSZ_NO_START_Z}, {"at the end", 2, 12, PSZ_NO_END_Z}};
  for (const auto& c : ends) {
    SCOPED_TRACE(c.What);
    Frames(FRM_LINE, c.X0, 0, c.X1, 0);
    EXPECT_EQ(Profile(), c.Code);
  }
}

TEST_F(FrameProfileTest, FramesWithoutAProfile) {
  const struct {
    const char* What;
    int16_t Kind;
    int32_t X0, Y0, X1, Y1;
    int Code;
  } cases[] = {
      {"a line shorter than one spacing", FRM_LINE, 5, 0, 5, 0, 0},
      {"a move shorter than one spacing", FRM_MOVE, 5, 0, 5, 0, 0},
      {"an end frame", FRM_END, 0, 0, 10, 0, 0},
      {"a slanted move", FRM_MOVE, 0, 0, 10, 4, PSZ_SLANTED_MOVE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    Frames(c.Kind, c.X0, c.Y0, c.X1, c.Y1);
    EXPECT_EQ(Profile(), c.Code);
  }
  Frames(FRM_LINE, 0, 0, 10, 0);
  TProfileJob job{Ctl, ZRef, Opt, 5, nullptr, {}};
  EXPECT_EQ(GetPrescanFrameZ(List, 5, job, Buf), PSZ_NO_FRAME);
  ZRef = INT_MAX;
  EXPECT_EQ(Profile(), PSZ_NOT_PREPARED);
  ZRef = 0;
  Ctl.DxSteps = 0;
  EXPECT_EQ(Profile(), PSZ_NOT_PREPARED);
}

TEST_F(FrameProfileTest, MovesAreSampledAlongTheirAxis) {
  Flat(11);
  SetColumn(3, 8);
  for (int c = 4; c <= 10; ++c) SetColumn(c, 8);
  // Horizontal: one sample per X spacing.
  Frames(FRM_MOVE, 0, 0, 4, 0);
  ASSERT_EQ(Profile(), 5);
  EXPECT_EQ(Increments(5), (std::vector<int16_t>{0, 0, 8, 0, 0}));
  // Vertical, at column 3: two Y steps per sample, all on the same height.
  Frames(FRM_MOVE, 3, 0, 3, 8);
  ASSERT_EQ(Profile(), 5);
  EXPECT_EQ(Increments(5), (std::vector<int16_t>(5, 0)));
  EXPECT_EQ(Buf[0], 8);
  EXPECT_EQ(Buf[1], 8);
}

TEST_F(FrameProfileTest, ProfileIsRelativeToTheReferenceZ) {
  Frames(FRM_LINE, 0, 0, 10, 0);
  SetColumn(10, 4);
  ZRef = 10;
  ASSERT_EQ(Profile(), 11);
  EXPECT_EQ(Buf[0], -10);
  EXPECT_EQ(Buf[1], -6);
}

TEST_F(FrameProfileTest, AnExcessGoesToTheNeighboursWithRoom) {
  // m = 4; flat, then a step of 3m at the sample of x = 5.
  Ctl.DzMaxLine = 4.001;
  Flat(11);
  for (int c = 5; c <= 10; ++c) SetColumn(c, 12);
  Frames(FRM_LINE, 0, 0, 10, 0);
  ASSERT_EQ(Profile(true), 11);
  EXPECT_EQ(Increments(11), (std::vector<int16_t>{0, 0, 0, 0, 4, 4, 4, 0, 0, 0, 0}))
      << "m, m, m: the right side first on equal room";
  EXPECT_EQ(Stat.ErrMax, 8);
  EXPECT_EQ(Stat.DzMax, 4);
  EXPECT_EQ(Stat.DzMax_Frame, 1);
  EXPECT_EQ(Stat.DzMax_ActCmd, FRM_LINE);
  // Without a copy (the work thread) the profile is the same.
  ASSERT_EQ(Profile(false), 11);
  EXPECT_EQ(Increments(11), (std::vector<int16_t>{0, 0, 0, 0, 4, 4, 4, 0, 0, 0, 0}));
  // A drop spreads the same way, downwards.
  Flat(11);
  for (int c = 5; c <= 10; ++c) SetColumn(c, -12);
  ASSERT_EQ(Profile(true), 11);
  EXPECT_EQ(Increments(11), (std::vector<int16_t>{0, 0, 0, 0, -4, -4, -4, 0, 0, 0, 0}));
  // Where the right side has less room, the left one takes it.
  Flat(11);
  SetColumn(6, 3);
  for (int c = 5; c <= 10; ++c) SetColumn(c, c == 5 ? 12 : 15);
  ASSERT_EQ(Profile(true), 11);
  EXPECT_EQ(Increments(11), (std::vector<int16_t>{0, 0, 0, 4, 4, 3, 4, 0, 0, 0, 0}));
}

TEST_F(FrameProfileTest, AnExcessWithNoRoomIsCut) {
  // Two samples (a line of one spacing): 12 and 0 with m = 4; the right one takes 4, the rest
  // has nowhere to go.
  Ctl.DzMaxLine = 4.001;
  Flat(11);
  for (int c = 1; c <= 10; ++c) SetColumn(c, 12);
  Frames(FRM_LINE, 0, 0, 1, 0);
  ASSERT_EQ(Profile(true), 2);
  EXPECT_EQ(Increments(2), (std::vector<int16_t>{4, 4}));
  EXPECT_EQ(Stat.ErrMax, 8);
  EXPECT_EQ(Ctl.Feed, 1000) << "within the error limit";
}

TEST_F(FrameProfileTest, ATrackingErrorAboveTheLimitLowersTheFeed) {
  // Limits at Vz 1000: feed 1000 gives m = 4, 800 gives 5, 600 gives 7.
  Ctl.DzMaxLine = PrescanDzMax(Ctl, Opt.VzMaxPrescan, Ctl.Feed);
  ASSERT_DOUBLE_EQ(Ctl.DzMaxLine, 4.001);
  Ctl.ZErrMaxSteps = 5;
  Flat(41);
  for (int c = 20; c <= 40; ++c) SetColumn(c, 12);
  Frames(FRM_LINE, 0, 0, 40, 0);
  const int n = Profile(true);
  ASSERT_GT(n, 0);
  EXPECT_EQ(Ctl.Feed, 600) << "1000, 800, then 600, where the error fits";
  EXPECT_DOUBLE_EQ(Ctl.DzMaxLine, 7.001);
  EXPECT_LE(Stat.ErrMax, 8);
  // Not below the lowest feed.
  Ctl.Feed = 1000;
  Ctl.FeedMin = 800;
  Ctl.DzMaxLine = 4.001;
  Ctl.RunExt = 0;
  EXPECT_EQ(Profile(true), PSZ_FEED_AT_MIN);
  EXPECT_EQ(Ctl.Feed, 800);
  // A move does not lower the feed: it fails.
  Ctl.Feed = 1000;
  Ctl.DzMaxLine = 4.001;
  Ctl.DzMaxMoveX = 4.001;
  Frames(FRM_MOVE, 0, 0, 40, 0);
  EXPECT_EQ(Profile(true), PSZ_MOVE_ERROR);
}

TEST_F(FrameProfileTest, CloseReversalsLowerTheFeedOnlyWithAReversalDelay) {
  // +4, -4, ... : the Z drive reverses at every sample.
  Flat(11);
  for (int c = 1; c <= 10; c += 2) SetColumn(c, 4);
  Frames(FRM_LINE, 0, 0, 6, 0);
  Ctl.ZErrMaxSteps = 1;
  ASSERT_EQ(Profile(true), 7);
  EXPECT_EQ(Increments(7), (std::vector<int16_t>{4, -4, 4, -4, 4, -4, 0}));
  EXPECT_EQ(Ctl.Feed, 1000) << "TzLaserDelay 0: no reversal check";
  EXPECT_EQ(Stat.NRevs, 0);

  Opt.TzLaserDelay = 10;
  ASSERT_EQ(Profile(true), 7);
  EXPECT_EQ(Ctl.Feed, 200) << "one step per reversal fits only at the lowest feed";
  EXPECT_EQ(Stat.FeedFixed, 200);
  EXPECT_EQ(Stat.FeedFixFrame, 1);
  EXPECT_GT(Stat.NRevs, 0);
  EXPECT_EQ(Increments(7), (std::vector<int16_t>{4, -4, 4, -4, 4, -4, 0}))
      << "the profile itself is not changed";
}

TEST_F(FrameProfileTest, ValuesBeyond16BitsFail) {
  Flat(11);
  for (int c = 5; c <= 10; ++c) SetColumn(c, 40000);
  // The surface's end lies too far from the reference.
  Frames(FRM_LINE, 0, 0, 10, 0);
  EXPECT_EQ(Profile(), PSZ_OVER_16_BITS);
  // Both ends near it, but the rise between two samples is too big.
  ZRef = 30000;
  EXPECT_EQ(Profile(), PSZ_OVER_16_BITS);
  ZRef = 0;
  Frames(FRM_LINE, 0, 0, 4, 0);
  EXPECT_EQ(Profile(), 5);
}

TEST_F(FrameProfileTest, ParametersOfALayer) {
  TLayer layer;
  layer.Slot = 3;
  layer.Flags = LF_USED | LF_VECTOR;
  layer.Material.V = 1000;
  TPrescanCtl c;
  EXPECT_FALSE(InitPrescanParams(Opt, layer, c));
  layer.Flags = LF_USED | LF_RASTER;
  Opt.DxPScanMkm = 250;
  ASSERT_TRUE(InitPrescanParams(Opt, layer, c));
  EXPECT_EQ(c.LyrSlot, 3);
  EXPECT_EQ(c.DxSteps, 2);   // 250 µm of 100 µm steps
  EXPECT_EQ(c.DxMkm, 200);
  EXPECT_EQ(c.DySteps, 5);   // of 50 µm steps
  EXPECT_EQ(c.DyMkm, 250);
  EXPECT_EQ(c.Feed, 1000);
  EXPECT_EQ(c.Feed0, 1000);
  EXPECT_EQ(c.FeedMin, 1000);  // the smaller of the feed and VxFast
  EXPECT_EQ(c.FeedDec, 200);
  EXPECT_EQ(c.ZErrMaxSteps, 100);  // 2500 µm of 25 µm steps
  EXPECT_DOUBLE_EQ(c.DzMaxLine, 8.001);
  EXPECT_DOUBLE_EQ(c.DzMaxMoveX, 3.001);
  // The feed goes down in whole steps of 200, never below the lowest.
  c.FeedMin = 300;
  SetPrescanFeed(c, 750, Opt);
  EXPECT_EQ(c.Feed, 600);
  SetPrescanFeed(c, 250, Opt);
  EXPECT_EQ(c.Feed, 300);
  EXPECT_EQ(PrescanZToSteps(c, 1000, Opt), 40);
  EXPECT_EQ(PrescanZToSteps(c, -37, Opt), -1);
}

}  // namespace
