/*
 * Tests the cleaning of a scanned contour: near-duplicate records are switched off, the rest is
 * traced along its outer boundary, and what the boundary does not pass is switched off too.
 * TraceEScanContour changes the flags of the caller's records in place and reports the counts and
 * the boundary order in a TEScanClean. The last test checks the duplicate search alone, against a
 * plain comparison of all pairs on random records.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "support/temp_home.h"
#include "trace/escan/escan_clean.h"
#include "trace/escan/escan_duplicates.h"

namespace {

// Each circle's centre coincides with its contour point, so a case is described by its points
// alone.
std::vector<TEScanPt> Records(const std::vector<Txy>& points) {
  std::vector<TEScanPt> r(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    r[i].pt = points[i];
    r[i].ptc = points[i];
    r[i].rc = 2;
  }
  return r;
}

// Cells of one scan step; the scanned region 0..50 both ways.
class EScanCleanTest : public ::testing::Test {
 protected:
  int Clean(std::vector<TEScanPt>& r, double dist = 1.5, TRect rect = {0, 0, 50, 50}) {
    return TraceEScanContour(rect, dist, 1.0, 1.0, r.data(), static_cast<int>(r.size()), Out);
  }
  TTempHome Home;
  TEScanClean Out;
};

TEST_F(EScanCleanTest, FewerThanThreeRecordsOrRecordsLeft) {
  auto two = Records({{10, 10}, {30, 10}});
  EXPECT_EQ(Clean(two), ESC_FEW_RECORDS);
  EXPECT_EQ(TraceEScanContour({}, 1, 1, 1, nullptr, 0, Out), ESC_FEW_RECORDS);
  // Four records, three of them one point: two are left.
  auto same = Records({{10, 10}, {10, 11}, {30, 30}, {11, 10}});
  // (10, 11) and (11, 10) both lie 1 from the first record, within 1.5. They go, and two records
  // cannot enclose anything.
  EXPECT_EQ(Clean(same), ESC_FEW_LEFT);
  EXPECT_EQ(Out.NRemoved, 2);
  EXPECT_EQ(Out.NOff, 2);
  EXPECT_TRUE(Out.Order.empty());
}

// Record 1 lies 1 from record 0 and is switched off as its duplicate. The order starts at record 0
// and runs against the recording order: 0, 4, 3, 2.
TEST_F(EScanCleanTest, ASquareIsOrderedAlongItsBoundaryAndARepeatedPointLeavesIt) {
  auto r = Records({{10, 10}, {11, 10}, {40, 10}, {40, 40}, {10, 40}});
  r[3].flags = ESP_REF;  // the controller's own bit 3 does not keep a record out
  ASSERT_EQ(Clean(r), ESC_OK);
  // A duplicate carries both flags, ESP_CLS beside the general ESP_OFF.
  EXPECT_EQ(r[1].flags & (ESP_OFF | ESP_CLS), ESP_OFF | ESP_CLS);
  EXPECT_EQ(Out.NRemoved, 1);
  EXPECT_EQ(Out.NOff, 1);
  EXPECT_EQ(Out.Order, (std::vector<int>{0, 4, 3, 2}));
  EXPECT_EQ(Out.NOrder, 4);
  for (int k : Out.Order) EXPECT_TRUE(r[static_cast<size_t>(k)].flags & ESP_REF) << k;
  EXPECT_FALSE(r[1].flags & ESP_REF);
}

TEST_F(EScanCleanTest, APathCrossingItselfKeepsOnlyItsOuterBoundary) {
  // Around the square, then on into it across its own start: the two records inside leave.
  auto r = Records({{10, 10}, {40, 10}, {40, 40}, {10, 40}, {10, 12}, {30, 20}, {20, 30}});
  ASSERT_EQ(Clean(r), ESC_OK);
  EXPECT_EQ(Out.Order, (std::vector<int>{0, 4, 3, 2, 1}));
  EXPECT_TRUE(r[5].flags & ESP_OFF);
  EXPECT_TRUE(r[6].flags & ESP_OFF);
  EXPECT_EQ(Out.NOff, 2);
  // NRemoved counts duplicates only, while NOff also counts the records that the boundary walk
  // left out.
  EXPECT_EQ(Out.NRemoved, 0);
}

TEST_F(EScanCleanTest, ContourPointsOutsideTheirCirclesNeverReachOutsideTheMap) {
  // The region ends at 50. Points at 70 still take part, but the extreme ones must be dropped
  // before their coordinates can reach the map.
  const struct {
    const char* What;
    std::vector<Txy> Points;
    std::vector<int> Off;
    std::vector<int> Order;
  } cases[] = {
      {"beyond the region: the map takes them in",
       {{10, 10}, {70, 10}, {70, 40}, {10, 40}},
       {},
       {0, 3, 2, 1}},
      {"far away: switched off",
       {{10, 10}, {40, 10}, {2000000000, 2000000000}, {40, 40}, {10, 40}},
       {2},
       {0, 4, 3, 1}},
      {"at the ends of the range: switched off",
       {{10, 10}, {40, 10}, {INT_MIN, INT_MAX}, {40, 40}, {10, 40}},
       {2},
       {0, 4, 3, 1}},
  };
  for (const auto& c : cases) {
    auto r = Records(c.Points);
    ASSERT_EQ(Clean(r), ESC_OK) << c.What;
    std::vector<int> off;
    for (size_t k = 0; k < r.size(); ++k)
      if (r[k].flags & ESP_OFF) off.push_back(static_cast<int>(k));
    EXPECT_EQ(off, c.Off) << c.What;
    EXPECT_EQ(Out.Order, c.Order) << c.What;
  }
}

TEST_F(EScanCleanTest, ASharpTipIsWalkedPastAndItsRecordLeaves) {
  // The walk steps between edge neighbours: a one-cell tip of two slanting lines is a dead end.
  auto r = Records({{10, 10}, {40, 10}, {48, 25}, {40, 40}, {10, 40}});
  ASSERT_EQ(Clean(r), ESC_OK);
  EXPECT_EQ(Out.Order, (std::vector<int>{0, 4, 3, 1}));
  EXPECT_TRUE(r[2].flags & ESP_OFF);
}

// Every pair compared, in the records' order.
int SwitchOffDuplicatesByPairs(std::vector<TEScanPt>& r, double dist) {
  int removed = 0;
  for (size_t i = 0; i + 1 < r.size(); ++i) {
    // A record already off removes nothing itself. With points at x = 0, 1, 2 and a distance of
    // 1.5, the first removes the second, and the third stays because it is 2 from the first.
    if (r[i].flags & ESP_OFF) continue;
    for (size_t j = i + 1; j < r.size(); ++j) {
      if (r[j].flags & ESP_OFF) continue;
      // Converting before the subtraction keeps far-apart coordinates from overflowing an int.
      const double dx = static_cast<double>(r[i].pt.x) - r[j].pt.x;
      const double dy = static_cast<double>(r[i].pt.y) - r[j].pt.y;
      // A pair exactly at the distance counts as duplicate, so a distance of 0 still removes equal
      // points.
      if (dx * dx + dy * dy > dist * dist) continue;
      r[j].flags |= ESP_OFF | ESP_CLS;
      ++removed;
    }
  }
  return removed;
}

TEST(EScanDuplicatesTest, CellsOfTheDistanceSwitchOffWhatEveryPairWould) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937 random(12345);
  for (int round = 0; round < 200; ++round) {
    const int n = 2 + static_cast<int>(random() % 150);
    const int spread = 1 + static_cast<int>(random() % 60);
    const double dist = (random() % 100) / 10.0;
    std::vector<TEScanPt> r(static_cast<size_t>(n));
    for (TEScanPt& p : r) {
      // The cast comes before the subtraction, as the unsigned remainder would wrap instead of
      // going negative. Coordinates run from -spread to spread - 1, so cells on both sides of zero
      // are covered.
      p.pt = {static_cast<int32_t>(random() % (2 * spread)) - spread,
              static_cast<int32_t>(random() % (2 * spread)) - spread};
      // About a tenth of the records start switched off, and both methods must pass over them.
      if (random() % 10 == 0) p.flags = ESP_OFF;
    }
    std::vector<TEScanPt> byPairs = r;
    const int want = SwitchOffDuplicatesByPairs(byPairs, dist);
    EXPECT_EQ(SwitchOffDuplicates(r.data(), n, dist), want) << round;
    // Comparing whole records shows that the same ones were switched off, not merely as many.
    EXPECT_EQ(r, byPairs) << round;
  }
}

}  // namespace
