// The monitor's pass while an edge scan runs takes the circle the controller is scanning from
// the state record: its centre from the fourth and fifth words, its radius from the Z word's
// high half.

#include <gtest/gtest.h>

#include "link/worker/work_thread.h"
#include "support/options_guard.h"
#include "trace/escan/escan_record.h"
#include "work/icont/fake_icont_frame.h"
#include "work/scan/edge_scan.h"

namespace {

class EdgeScanProgressTest : public ::testing::Test {
 protected:
  EdgeScanProgressTest() {
    gWorkThread.Reset();
    InitEScan(Scan, 1600, 1600, XOptions);
    gEScan = &Scan;
  }
  ~EdgeScanProgressTest() override {
    gEScan = nullptr;
    gWorkThread.Reset();
  }
  TOptionsGuard Options;
  TFakeIContFrame Frame;
  TEScan Scan;
};

TEST_F(EdgeScanProgressTest, TheCircleInProgressComesFromTheStateRecord) {
  struct Case {
    int32_t w4, w5;
    uint32_t z;
    int x, y, r;
  } cases[] = {
      {120, -70, (30u << 16) | 5u, 120, -70, 30},
      {0, 0, 0x7FFF0000u | 0xFFFFu, 0, 0, 32767},
      {-5, 9, 0u, -5, 9, 0},
  };
  for (const Case& c : cases) {
    TWorkStatus st;
    st.State.W4 = c.w4;
    st.State.W5 = c.w5;
    st.State.Z = static_cast<int32_t>(c.z);
    UpdateProcessInfo_EScan(false, st);
    EXPECT_EQ(Scan.CircX, c.x);
    EXPECT_EQ(Scan.CircY, c.y);
    EXPECT_EQ(Scan.CircR, c.r);
  }
}

}  // namespace
