/*
 * Tests the services through which edge-scan points arrive as raw bytes. They work on the scan
 * that gEScan points to: with a null pointer calls do nothing and report empty results, otherwise
 * points are decoded and appended until the array is full.
 */
#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "trace/escan/escan_record.h"
#include "trace/escan/escan_services.h"

namespace {

class EScanServicesTest : public ::testing::Test {
 protected:
  // The pointer may refer to a scan local to the test body, so it is cleared before the next test
  // can follow it.
  ~EScanServicesTest() override { gEScan = nullptr; }
  TEdgeScanServices Services;
};

TEST_F(EScanServicesTest, WithoutTheModeNothingIsKept) {
  gEScan = nullptr;
  Services.AddEScanPoint(TEScanPoint{});
  Services.SetEScanOverflow();
  EXPECT_EQ(Services.GetEScanPointCount(), 0);
  EXPECT_EQ(Services.DumpEScanPoint(TEScanPoint{}), "");
}

TEST_F(EScanServicesTest, PointsAreKeptInOrderUntilTheRecordIsFull) {
  TEScan e;
  InitEScan(e, 1600, 1600, TOptions{});
  gEScan = &e;
  TEScanPt p;
  // The bits from 12 up carry the point's number, which the dump shows as ic=5.
  p.flags = static_cast<int32_t>((5u << 12) | ESP_CCW);
  p.pt = {3, 4};
  Services.AddEScanPoint(EncodeEScanPt(p));
  EXPECT_EQ(Services.GetEScanPointCount(), 1);
  EXPECT_EQ(e.Points[0], p);
  EXPECT_EQ(Services.DumpEScanPoint(EncodeEScanPt(p)).rfind("ic=5: ", 0), 0u);
  e.NPoints = ESCAN_MAX_POINTS;
  // With the array full the point is dropped and the count stays.
  Services.AddEScanPoint(EncodeEScanPt(p));
  EXPECT_EQ(Services.GetEScanPointCount(), ESCAN_MAX_POINTS);
  Services.SetEScanOverflow();
  EXPECT_EQ(e.IsArCircOverflow, 1);
}

}  // namespace
