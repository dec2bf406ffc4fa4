/*
 * Tests how a scan is recognised as having come back to its beginning. PointNearSegment is checked
 * on single segments. IsContourClosed is then checked on whole paths, where the last record in use
 * is measured against the early segments, skipping records that are switched off and segments too
 * recent to count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "trace/escan/escan_closing.h"

namespace {

TEST(EScanClosingTest, PointNearSegmentMeasuresToTheFootOrTheNearerEnd) {
  const struct {
    const char* What;
    int R;
    Txy A, B, P;
    int Want;
  } cases[] = {
      {"a point segment: to its end", 5, {0, 0}, {0, 0}, {3, 4}, 1},
      {"a point segment, radius short", 4, {0, 0}, {0, 0}, {3, 4}, 0},
      {"foot within the segment", 3, {0, 0}, {10, 0}, {5, 3}, 1},
      {"foot within, radius short", 2, {0, 0}, {10, 0}, {5, 3}, 0},
      {"foot beyond the end: to the end", 5, {0, 0}, {10, 0}, {13, 4}, 1},
      {"foot beyond, radius short", 4, {0, 0}, {10, 0}, {13, 4}, 0},
      {"rounded distance 1.41 counts as 1", 1, {0, 0}, {0, 0}, {1, 1}, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(PointNearSegment(c.R, c.A, c.B, c.P), c.Want) << c.What;
}

// Records along the X axis 100 steps apart, then the last one at p.
std::vector<TEScanPt> Path(int along, Txy p) {
  std::vector<TEScanPt> r(static_cast<size_t>(along) + 1);
  for (int i = 0; i < along; ++i) r[static_cast<size_t>(i)].pt = {100 * i, 0};
  r.back().pt = p;
  return r;
}

TEST(EScanClosingTest, OnlyTheFirstTwentySegmentsCountAndOnlyElevenRecordsBack) {
  // Segment 1 joins records 0 and 1. With 12 records along the axis the last is record 12, and
  // records 2 to 11 between them are ten, too few; one more record makes eleven. The twentieth
  // segment covers x from 1900 to 2000, so 1950 counts and 2050 does not.
  const struct {
    const char* What;
    int Along;
    Txy P;
    int Want;
  } cases[] = {
      {"near the first segment", 40, {50, 5}, 1},
      {"near the twentieth segment", 40, {1950, 5}, 1},
      {"near the twenty-first segment", 40, {2050, 5}, 0},
      {"far from every segment", 40, {50, 500}, 0},
      {"ten records between", 12, {50, 5}, 0},
      {"eleven records between", 13, {50, 5}, 1},
  };
  for (const auto& c : cases) {
    const auto r = Path(c.Along, c.P);
    EXPECT_EQ(IsContourClosed(r.data(), static_cast<int>(r.size()), 10), c.Want) << c.What;
  }
  // Both records share one point and the radius is large, yet two records are too few to close.
  const auto few = Path(1, {0, 0});
  EXPECT_EQ(IsContourClosed(few.data(), 2, 1000), 0);
}

TEST(EScanClosingTest, RecordsSwitchedOffArePassedOver) {
  auto r = Path(30, {100, 5});
  // Record 1 pulls both of its segments far from (100, 5). Once it is off, records 0 and 2 are
  // joined along the axis, 5 away from the point.
  r[1].pt = {50, 3000};
  EXPECT_EQ(IsContourClosed(r.data(), 31, 10), 0);
  r[1].flags = ESP_OFF;
  EXPECT_EQ(IsContourClosed(r.data(), 31, 10), 1);
  // The last record switched off: the one before it is measured.
  r.push_back({});
  r.back().pt = {50, 5};
  r.back().flags = ESP_OFF;
  // The switched-off record at (50, 5) would close the contour. The one before it is now far away,
  // so the result 0 shows which was measured.
  r[30].pt = {5000, 5000};
  EXPECT_EQ(IsContourClosed(r.data(), 32, 10), 0);
}

}  // namespace
