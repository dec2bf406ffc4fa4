// The detail mask from a slope angle and a range: against a plain loop over the squares on
// random reliefs, the ridge it leaves to scan, reliefs it leaves alone, stops, and the worker.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <vector>

#include "support/export_relief.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "surface/relief/relief.h"
#include "surface/relief/surf_mask_compute.h"
#include "surface/relief/surf_mask_worker.h"

namespace {

const std::atomic<int32_t> kNoMaskStop{0};

// The mask as the plain loop makes it: every f x f square of a steep cell marked, inverted, and
// the small regions absorbed by the relief's own region fill.
std::vector<uint8_t> PlainSurfMask(TRelief& relief, double angle, int32_t range) {
  const TSurfMaskInput in = TakeSurfMaskInput(relief);
  std::vector<uint8_t> d(in.Heights.size(), 0);
  for (int32_t f = 1; f <= range; ++f)
    for (int32_t r = 0; r < in.Rows; ++r)
      for (int32_t c = 0; c < in.Columns; ++c) {
        double a = 0;
        if (!ReliefSlopeAngle(in, c, r, f, a) || std::abs(a) < angle) continue;
        for (int32_t y = r; y < std::min(in.Rows, r + f); ++y)
          for (int32_t x = c; x < std::min(in.Columns, c + f); ++x)
            if (!(in.Mask[size_t(y * in.Columns + x)] & RM_OUTSIDE)) d[size_t(y * in.Columns + x)] = 1;
      }
  for (int32_t r = 0; r < in.Rows; ++r)
    for (int32_t c = 0; c < in.Columns; ++c) {
      uint8_t& m = relief.MaskAt(c, r);
      if (!(m & RM_OUTSIDE)) m = d[size_t(r * in.Columns + c)] ? 0 : RM_DETAIL;
    }
  relief.AbsorbSmallRegions(false, 0, RM_DETAIL);
  relief.AbsorbSmallRegions(false, RM_DETAIL, 0);
  std::vector<uint8_t> out(d.size());
  for (int32_t r = 0; r < in.Rows; ++r)
    for (int32_t c = 0; c < in.Columns; ++c) out[size_t(r * in.Columns + c)] = (relief.MaskAt(c, r) & RM_DETAIL) ? 1 : 0;
  return out;
}

class SurfMask : public ::testing::Test {
 protected:
  void TearDown() override {
    StopSurfMaskThread(Relief, true);
    Relief.CloseFile();
  }
  TOptionsGuard Options;
  TTempHome Home;
  TRelief Relief;
};

// A flat field at -100 with a ridge of 10 columns 2 mm high at -20 from column 20 on.
std::vector<int16_t> RidgeHeights(int32_t w, int32_t h) {
  std::vector<int16_t> v(size_t(w) * h, -100);
  for (int32_t r = 0; r < h; ++r)
    for (int32_t c = 20; c < 30; ++c) v[size_t(r) * w + c] = -20;
  return v;
}

// At 25 degrees, distance 1: the cells beside each edge (19, 20 and 29, 30) are steep where
// they have a row above and below; distance 2: columns 18..21 and 28..31 from row 2 to h - 3,
// whose 2 x 2 squares reach one column and one row further.
bool RidgeScanned(int32_t c, int32_t r, int32_t h) {
  const bool near = (c >= 19 && c <= 20) || (c >= 29 && c <= 30);
  const bool square = (c >= 18 && c <= 22) || (c >= 28 && c <= 32);
  return (near && r >= 1 && r <= h - 2) || (square && r >= 2 && r <= h - 2);
}
constexpr int32_t kRidgeScanned = 2 * (5 * 37 + 2);  // in 60 x 40

TEST_F(SurfMask, MatchesThePlainLoopOnRandomReliefs) {
  std::mt19937 rnd(7);
  for (int round = 0; round < 12; ++round) {
    const int32_t w = 8 + int32_t(rnd() % 40), h = 8 + int32_t(rnd() % 40);
    std::vector<int16_t> heights(size_t(w) * h);
    for (int16_t& v : heights) v = int16_t(-1 - int(rnd() % (round % 3 == 0 ? 4 : 60)));
    std::vector<uint8_t> mask(heights.size(), 0);
    for (uint8_t& m : mask) m = rnd() % 9 == 0 ? RM_OUTSIDE : 0;
    ASSERT_TRUE(OpenExportRelief(Relief, Home, w, h, heights, mask));
    Relief.IsDiagPass = round % 2;
    const double angle = 5 + double(rnd() % 40);
    const int32_t range = 1 + int32_t(rnd() % 6);
    const TSurfMaskResult got = ComputeSurfMask(TakeSurfMaskInput(Relief), angle, range, kNoMaskStop);
    ASSERT_TRUE(got.Computed);
    const std::vector<uint8_t> want = PlainSurfMask(Relief, angle, range);
    EXPECT_EQ(got.Detail, want) << "round " << round << " angle " << angle << " range " << range;
    int32_t n = 0;
    for (uint8_t d : want) n += d;
    EXPECT_EQ(got.Count, n);
  }
}

TEST_F(SurfMask, ARidgeAndItsSquaresAreScannedTheRestInterpolated) {
  const int32_t w = 60, h = 40;
  ASSERT_TRUE(OpenExportRelief(Relief, Home, w, h, RidgeHeights(w, h), {}));
  const TSurfMaskResult res = ComputeSurfMask(TakeSurfMaskInput(Relief), 25, 2, kNoMaskStop);
  ASSERT_TRUE(res.Computed);
  for (int32_t c = 0; c < w; ++c)
    for (int32_t r = 0; r < h; ++r)
      ASSERT_EQ(res.Detail[size_t(r * w + c)], RidgeScanned(c, r, h) ? 0 : 1) << c << "," << r;
  EXPECT_EQ(res.Count, w * h - kRidgeScanned);
}

TEST_F(SurfMask, AngleZeroVoidsRefinedAndStopLeaveNoDetail) {
  const int32_t w = 60, h = 40;
  ASSERT_TRUE(OpenExportRelief(Relief, Home, w, h, RidgeHeights(w, h), {}));
  TSurfMaskInput in = TakeSurfMaskInput(Relief);
  const TSurfMaskResult flat = ComputeSurfMask(in, 0, 5, kNoMaskStop);
  EXPECT_TRUE(flat.Computed);
  EXPECT_EQ(flat.Count, 0);
  EXPECT_EQ(flat.Detail, std::vector<uint8_t>(size_t(w) * h, 0));

  const std::atomic<int32_t> stop{1};
  const TSurfMaskResult stopped = ComputeSurfMask(in, 25, 2, stop);
  EXPECT_EQ(stopped.Count, 0);
  EXPECT_EQ(stopped.Detail, std::vector<uint8_t>(size_t(w) * h, 0));

  in.IsRefined = 1;
  EXPECT_FALSE(ComputeSurfMask(in, 25, 2, kNoMaskStop).Computed);
  in.IsRefined = 0;
  in.Heights[5] = 0;
  EXPECT_FALSE(ComputeSurfMask(in, 25, 2, kNoMaskStop).Computed);
}

TEST_F(SurfMask, SlopeAnglesOfOrthogonalAndDiagonalNeighbours) {
  // Row 1 of a 5 x 3 relief rises along the columns; the Z unit is 0.025 mm.
  ASSERT_TRUE(OpenExportRelief(Relief, Home, 5, 3,
                               {-100, -100, -100, -100, -100, -100, -90, -80, -70, -60, -100, -100, -100, -100, -100},
                               {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, RM_OUTSIDE, 0}));
  TSurfMaskInput in = TakeSurfMaskInput(Relief);
  struct TCase {
    int32_t Diag, C, R, F;
    bool Ok;
    double Angle;
  };
  const double deg = 57.29577951308232;
  for (const TCase& t : std::vector<TCase>{
           {0, 2, 1, 1, true, std::atan(30 * 0.025 / std::sqrt(2.0)) * deg},  // lo top, hi right: not opposite
           {0, 0, 1, 1, false, 90},                                                  // left beyond the grid
           {0, 3, 1, 1, false, 90},                                                  // bottom neighbour outside
           {1, 1, 1, 2, true, 0},                                                   // diagonal corners all -100
           {1, 2, 1, 1, false, 90}}) {                                               // f / 2 is 0
    in.IsDiagPass = t.Diag;
    double a = 0;
    EXPECT_EQ(ReliefSlopeAngle(in, t.C, t.R, t.F, a), t.Ok) << t.C << " f " << t.F;
    EXPECT_NEAR(a, t.Angle, 1e-9) << t.C << " f " << t.F;
  }
}

TEST_F(SurfMask, TheWorkerComputesAndTheWindowAppliesWithAngleAndRange) {
  const int32_t w = 60, h = 40;
  ASSERT_TRUE(OpenExportRelief(Relief, Home, w, h, RidgeHeights(w, h), {}));
  XOptions.ScanOpt.DetailAngle = 25;
  XOptions.ScanOpt.DetailRange = 2;
  EXPECT_EQ(GetSurfMaskState(Relief), 0);
  ASSERT_EQ(StartSurfMaskThread(Relief), 1);
  ASSERT_EQ(StopSurfMaskThread(Relief, false), 1);
  EXPECT_EQ(GetSurfMaskState(Relief), 2);
  ASSERT_TRUE(ApplySurfMaskResult(Relief));
  EXPECT_FALSE(ApplySurfMaskResult(Relief));
  EXPECT_EQ(Relief.NDetail, w * h - kRidgeScanned);
  EXPECT_EQ(Relief.MaskAt(0, 0), RM_DETAIL);
  EXPECT_EQ(Relief.MaskAt(20, 5), 0);
  EXPECT_EQ(Relief.MaskAt(25, 5), RM_DETAIL);
  EXPECT_EQ(Relief.Hdr->DetailAngle, 25.0);
  EXPECT_EQ(Relief.Hdr->DetailRange, 2);

  // With a void the mask stays as it was; the values still go into the header.
  Relief.Height(3, 3) = 0;
  XOptions.ScanOpt.DetailAngle = 40;
  ASSERT_EQ(StartSurfMaskThread(Relief), 1);
  ASSERT_EQ(StopSurfMaskThread(Relief, false), 1);
  ASSERT_TRUE(ApplySurfMaskResult(Relief));
  EXPECT_EQ(Relief.NDetail, w * h - kRidgeScanned);
  EXPECT_EQ(Relief.MaskAt(0, 0), RM_DETAIL);
  EXPECT_EQ(Relief.Hdr->DetailAngle, 40.0);
}

TEST_F(SurfMask, AResultIsNotAppliedToAReliefOpenedSince) {
  const int32_t w = 60, h = 40;
  ASSERT_TRUE(OpenExportRelief(Relief, Home, w, h, RidgeHeights(w, h), {}));
  XOptions.ScanOpt.DetailAngle = 25;
  ASSERT_EQ(StartSurfMaskThread(Relief), 1);
  ASSERT_EQ(StopSurfMaskThread(Relief, false), 1);
  // Another relief of the same size in its place.
  TTempHome other;
  ASSERT_TRUE(OpenExportRelief(Relief, other, w, h, RidgeHeights(w, h), {}));
  const double headerAngle = Relief.Hdr->DetailAngle;
  EXPECT_FALSE(ApplySurfMaskResult(Relief));
  EXPECT_EQ(Relief.MaskAt(0, 0), 0);
  EXPECT_EQ(Relief.Hdr->DetailAngle, headerAngle);
}

TEST_F(SurfMask, ANewStartStopsTheRunningWorkerAndItsResultIsTheLast) {
  // A relief large enough that the first worker is still busy at range 100.
  const int32_t w = 400, h = 300;
  std::vector<int16_t> heights(size_t(w) * h);
  std::mt19937 rnd(3);
  for (int16_t& v : heights) v = int16_t(-1 - int(rnd() % 200));
  ASSERT_TRUE(OpenExportRelief(Relief, Home, w, h, heights, {}));
  XOptions.ScanOpt.DetailAngle = 1;
  XOptions.ScanOpt.DetailRange = 100;
  ASSERT_EQ(StartSurfMaskThread(Relief), 1);
  XOptions.ScanOpt.DetailAngle = 0;
  XOptions.ScanOpt.DetailRange = 3;
  ASSERT_EQ(StartSurfMaskThread(Relief), 1);
  ASSERT_EQ(StopSurfMaskThread(Relief, false), 1);
  ASSERT_TRUE(ApplySurfMaskResult(Relief));
  EXPECT_EQ(Relief.NDetail, 0);
  EXPECT_EQ(Relief.Hdr->DetailAngle, 0.0);
  EXPECT_EQ(Relief.Hdr->DetailRange, 3);
}

}  // namespace
