#pragma once
// A read in milling for the work-time estimates: steps of 0.01 mm (160 length units), no
// spindle ramp, no reversal rest, no override, and axis limits the programs' feeds stay within.

#include "common/options/options_record.h"
#include "toolpath/model/tp_read_fixture.h"

class TMillReadTest : public TTpReadTest {
 protected:
  void SetUp() override {
    TTpReadTest::SetUp();
    TOptions& o = XOptions;
    o.Mode = MD_MILL;
    o.StepX = o.StepY = o.StepZ = 160;
    o.HStep = 0;
    o.MillSpindleAccelTimeMs = 0;
    o.MillVFast = 20000;
    o.VecTimeMoveDelayMs = 0;
    o.MillVOvrPercent = 100;
    o.MillVMax_X = o.MillVMax_Y = o.MillVMax_Z = 50000;
    o.MillAMax_X = o.MillAMax_Y = o.MillAMax_Z = 800;
    o.MillVStart_X = o.MillVStart_Y = o.MillVStart_Z = 1000;
  }
};
