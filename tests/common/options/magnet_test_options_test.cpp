/*
 * Checks what SetDefaults writes with and without its keep-view argument, and how the two
 * amplitude fields depend on the global XOptions.Pwr. The whole-record tests start from a record
 * filled with -1, so a field that was left alone shows up in the comparison.
 */
#include "common/options/magnet_test_options.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "support/fake_main_frame.h"

namespace {

TMgTestOpt AllSetTo(int v) {
  TMgTestOpt m;
  for (int* f : {&m.AMax_F, &m.AMax_A, &m.ATrans_F, &m.ATrans_A0, &m.ATrans_A1, &m.ATrans_Da,
                 &m.FTrans_A, &m.FTrans_F0, &m.FTrans_F1, &m.FTrans_Df, &m.CurMgTest,
                 &m.IsSaveOsc_FA, &m.IsSaveOscBinary, &m.IsWinMaximized, &m.IsOscView,
                 &m.TOscHorizMks, &m.VOscVert, &m.VDeltaLim, &m.MgTreq, &m.IsMgUp, &m.MgFiltMode})
    *f = v;
  return m;
}

TEST(MgTestOpt, DefaultsOfEveryEntry) {
  TMgTestOpt m = AllSetTo(-1);
  m.SetDefaults(false);
  const TMgTestOpt expected{800, 7000, 800, 2000, 10000, 100, 7000, 500, 4000, 5, 0,
                            0,   0,    0,   0,    1000,  50,  60,   200, 0,   0};
  EXPECT_EQ(m, expected);
}

TEST(MgTestOpt, KeepViewResetsOnlyTheTestParameters) {
  TMgTestOpt m = AllSetTo(-1);
  m.SetDefaults(true);
  // Each -1 here is a field that SetDefaults(true) must leave as it found it.
  const TMgTestOpt expected{800, 7000, 800, 2000, 10000, 100, 7000, 500, 4000, 5, -1,
                            -1,  -1,   -1,  -1,   -1,    -1,  60,   200, 0,   -1};
  EXPECT_EQ(m, expected);
}

TEST(MgTestOpt, AmplitudeFollowsThePowerClassInForce) {
  struct TCase {
    int Pwr, Amp;
  };
  const TCase cases[] = {{0, 7000}, {1, 5000}, {2, 4000}, {3, 7000}, {-1, 7000}};
  // Pwr counts only while a main frame exists; without this object every row would give 7000.
  TFakeMainFrame frame;
  for (const TCase& c : cases) {
    XOptions.Pwr = c.Pwr;
    TMgTestOpt m;
    m.SetDefaults(false);
    EXPECT_EQ(m.AMax_A, c.Amp) << c.Pwr;
    EXPECT_EQ(m.FTrans_A, c.Amp) << c.Pwr;
  }
  // XOptions is global, so later tests would otherwise inherit the last Pwr.
  XOptions = TOptions();
}

TEST(MgTestOpt, WithoutAMainFrameThePowerClassIsNotConsulted) {
  // A Pwr of 2 would give 4000 if it were read.
  XOptions.Pwr = 2;
  TMgTestOpt m;
  m.SetDefaults(false);
  EXPECT_EQ(m.AMax_A, 7000);
  EXPECT_EQ(m.FTrans_A, 7000);
  XOptions = TOptions();
}

}  // namespace
