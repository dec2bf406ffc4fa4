#include <gtest/gtest.h>

#include <cmath>

#include "common/options/options_record.h"
#include "trace/escan/escan_progress.h"

namespace {

// Scan steps of 100 (1/16 micrometre) on both axes: 160 steps are 1 mm. Radius 256 steps,
// the largest 511.
class EScanProgressTest : public ::testing::Test {
 protected:
  EScanProgressTest() {
    TOptions o;
    o.RCircDef = 1600;
    o.KRoundAdd = 50;
    InitEScan(E, 1600, 1600, o);
  }
  void Add(Txy pt, int32_t flags = 0, int rc = 256) {
    TEScanPt& p = E.Points[static_cast<size_t>(E.NPoints++)];
    p.pt = pt;
    p.ptc = pt;
    p.rc = rc;
    p.flags = flags;
  }
  TEScan E;
};

TEST_F(EScanProgressTest, TheLengthAndSpeedFollowTheRecordsInUse) {
  Add({0, 0});
  EXPECT_TRUE(TakeEScanRecords(E, E.NPoints, 500));
  EXPECT_FALSE(TakeEScanRecords(E, E.NPoints, 600));
  EXPECT_EQ(E.Lcont, 0);
  Add({160, 0});
  Add({160, 160}, ESP_OFF);  // not part of the contour: no segment
  Add({160, 320});
  // Several records taken at once count as if each came alone.
  EXPECT_TRUE(TakeEScanRecords(E, E.NPoints, 1500));
  EXPECT_EQ(E.NArCirc, 4);
  EXPECT_DOUBLE_EQ(E.LastSeg, 2);
  EXPECT_DOUBLE_EQ(E.Lcont, 3);
  EXPECT_DOUBLE_EQ(E.Vcont, 2);
  EXPECT_EQ(E.Rect, (TRect{-256, -256, 416, 576}));
  Add({0, 320});
  TakeEScanRecords(E, E.NPoints, 0);
  EXPECT_DOUBLE_EQ(E.Lcont, 4);
  EXPECT_EQ(E.Vcont, 0);
}

TEST_F(EScanProgressTest, TheLargestCircleSwitchesOffTheRecordBefore) {
  const struct {
    const char* What;
    int32_t SecondFlags;
    int32_t ThirdFlags;
    int Switched;  // the record switched off, -1 none
    double Lcont;
  } cases[] = {
      {"the record before", 0, 0, 2, 3},
      {"an unfinished record switched off is passed over", 0, ESP_CHR | ESP_OFF, 1, std::sqrt(5.0)},
      {"one already switched off for this stops the search", ESP_RC2, ESP_CHR | ESP_OFF, -1, 3},
  };
  for (const auto& c : cases) {
    TOptions o;
    o.RCircDef = 1600;
    o.KRoundAdd = 50;
    InitEScan(E, 1600, 1600, o);
    Add({0, 0});
    Add({160, 0}, c.SecondFlags);
    Add({160, 160}, c.ThirdFlags);
    TakeEScanRecords(E, E.NPoints, 1000);
    Add({160, 320}, 0, E.RcMax);
    TakeEScanRecords(E, E.NPoints, 1000);
    for (int k = 1; k <= 2; ++k) {
      const bool switched = (E.Points[static_cast<size_t>(k)].flags & ESP_RC2) &&
                            !(((k == 1 ? c.SecondFlags : c.ThirdFlags)) & ESP_RC2);
      EXPECT_EQ(switched, k == c.Switched) << c.What << " record " << k;
    }
    EXPECT_NEAR(E.Lcont, c.Lcont, 1e-9) << c.What;
  }
}

TEST_F(EScanProgressTest, ClosingIsLookedForOnlyOnceTheRegionPassesTenMillimetres) {
  // A square path back to its start, side s steps, 4 records a side and a last one at the start.
  const auto scan = [this](int side, int rc) {
    TOptions o;
    o.RCircDef = 1600;
    o.KRoundAdd = 50;
    InitEScan(E, 1600, 1600, o);
    const Txy corners[] = {{0, 0}, {side, 0}, {side, side}, {0, side}};
    for (int c = 0; c < 4; ++c)
      for (int i = 0; i < 4; ++i) {
        const Txy a = corners[c], b = corners[(c + 1) % 4];
        Add({a.x + (b.x - a.x) * i / 4, a.y + (b.y - a.y) * i / 4}, 0, rc);
      }
    Add({2, 3}, 0, rc);
    TakeEScanRecords(E, E.NPoints, 1000);
    return E.IsContClosed;
  };
  // The circles' box: side + 2 rc steps of 100 units; 1600 steps pass 159999.
  EXPECT_EQ(scan(1600 - 2 * 10, 10), 1);
  EXPECT_EQ(scan(1599 - 2 * 10, 10), 0);
}

}  // namespace
