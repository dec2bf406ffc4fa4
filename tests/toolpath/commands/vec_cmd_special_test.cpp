#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "support/options_guard.h"
#include "toolpath/model/g_state.h"
#include "toolpath/model/vec_cmd.h"

namespace {

struct TSpecialCase {
  int Code;
  int Value;
  int DelayMs;  // the spindle's start delay of the options
  int Param;
  int Word;
};

class TpGenSpecialTable : public ::testing::TestWithParam<TSpecialCase> {};

TEST_P(TpGenSpecialTable, FillsCodeParameterAndValue) {
  const TSpecialCase& c = GetParam();
  TOptionsGuard guard;
  XOptions.MillSpindleAccelTimeMs = c.DelayMs;
  TVecCmd cmd;
  cmd.X = 11;
  cmd.Y = 22;
  cmd.Z = 33;
  cmd.Line = 44;
  cmd.ZCorr = 5;
  cmd.MakeSpecial(c.Code, c.Value);
  EXPECT_TRUE(cmd.IsSpecial());
  EXPECT_EQ(cmd.Code(), c.Code);
  EXPECT_EQ(cmd.Param(), c.Param);
  EXPECT_EQ(cmd.Value(), c.Word);
  EXPECT_EQ(cmd.ZCorr, 0);
  // The position and line stay those of the command it stands in.
  EXPECT_EQ(cmd.X, 11);
  EXPECT_EQ(cmd.Y, 22);
  EXPECT_EQ(cmd.Z, 33);
  EXPECT_EQ(cmd.Line, 44u);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, TpGenSpecialTable,
    ::testing::Values(
        // M3 S70000 with a 3 s start delay: speed limited to 65000, delay 6 × 500 ms.
        TSpecialCase{VCMD_SPINDLE_CW, 70000, 3000, 6, 65000},
        TSpecialCase{VCMD_SPINDLE_CCW, 12000, 3000, 6, 12000},
        TSpecialCase{VCMD_SPINDLE_CW, 65000, 0, 0, 65000},
        TSpecialCase{VCMD_SPINDLE_CW, G_NONE, 1000, 2, 0},  // no S on the line
        TSpecialCase{VCMD_SPINDLE_CW, 500, 1, 1, 500},      // a short delay still waits
        TSpecialCase{VCMD_SPINDLE_CW, 500, 499, 1, 500},
        TSpecialCase{VCMD_SPINDLE_CW, 500, 1499, 2, 500},
        TSpecialCase{VCMD_SPINDLE_CW, 500, 127999, 255, 500},
        TSpecialCase{VCMD_SPINDLE_CW, 500, 128000, 255, 500},
        TSpecialCase{VCMD_SPINDLE_CW, 500, 10000000, 255, 500},
        // A negative delay in the configuration waits nothing.
        TSpecialCase{VCMD_SPINDLE_CW, 500, -500, 0, 500},
        TSpecialCase{VCMD_SPINDLE_CW, 500, -1, 0, 500},
        // G4: the time in the parameter, never in the value.
        TSpecialCase{VCMD_DWELL, 200, 3000, 1, 0},
        TSpecialCase{VCMD_DWELL, 0, 0, 0, 0},
        TSpecialCase{VCMD_DWELL, 500, 0, 1, 0},
        TSpecialCase{VCMD_DWELL, 999, 0, 1, 0},
        TSpecialCase{VCMD_DWELL, 1000, 0, 2, 0},
        TSpecialCase{VCMD_DWELL, 1500, 0, 3, 0},
        TSpecialCase{VCMD_DWELL, 127999, 0, 255, 0},
        TSpecialCase{VCMD_DWELL, 128000, 0, 255, 0},
        TSpecialCase{VCMD_DWELL, G_NONE, 0, 255, 0},  // G4 without a time
        TSpecialCase{VCMD_DWELL, -200, 0, 0, 0},
        // Everything else carries neither.
        TSpecialCase{VCMD_SPINDLE_OFF, 1000, 3000, 0, 0},
        TSpecialCase{VCMD_M0, 5, 3000, 0, 0}, TSpecialCase{VCMD_M1, 5, 0, 0, 0},
        TSpecialCase{VCMD_M2, 5, 0, 0, 0}, TSpecialCase{VCMD_COOLANT_ON, 5, 0, 0, 0},
        TSpecialCase{VCMD_COOLANT_OFF, 5, 0, 0, 0}, TSpecialCase{VCMD_M30, 5, 0, 0, 0},
        TSpecialCase{VCMD_Z_UP, 0, 0, 0, 0}, TSpecialCase{VCMD_Z_DOWN, 0, 0, 0, 0},
        TSpecialCase{VCMD_LINE, 0, 0, 0, 0}));

}  // namespace
