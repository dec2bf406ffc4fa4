#pragma once
// A toolpath for the work-time estimates: commands written straight into its list, every step
// 0.01 mm (160 length units), milling, no reversal rest, no override and generous axis limits
// unless a test says otherwise.

#include <cmath>
#include <vector>

#include "common/options/options_record.h"
#include "toolpath/model/tp_model_fixture.h"
#include "toolpath/time/vec_time.h"

// The value of a feed command of f micrometres per second.
inline TVecCmd TpFeed(int f, int line = 0, bool rapid = false) {
  return TpSpecial(VCMD_FEED, rapid ? 1 : 0, f / 10, line, rapid);
}

class TVecTimeTest : public TTpModelTest {
 protected:
  void SetUp() override {
    TTpModelTest::SetUp();
    TOptions& o = XOptions;
    o.Mode = MD_MILL;
    o.BoardIC = 0;
    o.VecTimeMoveDelayMs = 0;
    o.MillVOvrPercent = 100;
    o.IsMillOvrFF = 0;
    o.IsMillScanGridOn = 0;
    o.MillVMax_X = o.MillVMax_Y = o.MillVMax_Z = 400000;
    o.MillAMax_X = o.MillAMax_Y = o.MillAMax_Z = 800;
    o.MillVStart_X = o.MillVStart_Y = o.MillVStart_Z = 1000;
    for (int& s : gToolpath.Step) s = kStep;
  }
  // Times the whole list: 1 on success.
  int TimeAll(int64_t& ms, double& mm) { return gToolpath.GetVectorsTime(0, -1, ms, &mm); }

  static constexpr int kStep = 160;
};
