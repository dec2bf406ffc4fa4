/*
 * Pins what SetDriveTypeDefaults writes for each of four power classes: speeds, a ramp value and
 * the ZCtl words, where the sensor preset comes first and limits are laid over it.
 */
#include "common/options/drive_kind_defaults.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "common/setup/setup_state.h"

namespace {

TEST(DriveKindDefaultsTest, PowerClassSetsSpeedsAndAmplitudeLimits) {
  struct Case {
    int kind, xFast, yFast, zFast, ampMax, aMax;
  };
  for (const Case& c :
       {Case{0, 4500, 3000, 600, 11500, 300}, Case{1, 4500, 3000, 600, 8000, 200},
        Case{2, 4500, 3000, 900, 6000, 200}, Case{3, 3000, 2000, 450, 11500, 300}}) {
    SCOPED_TRACE(c.kind);
    TOptions o;
    o.Pwr = c.kind;
    o.VMax = 1;
    o.AccRampTurboMkm = 1;
    o.ZCtl.Val.fill(7);
    // The modified bit shares a word with the sensor kind. The expected record is built from the
    // bare ZCTL_KIND_LD, so the bit must be stripped before the preset is chosen.
    o.ZCtl.Val[ZCTL_KIND_FIELD] = ZCTL_KIND_LD | ZCTL_MODIFIED_BIT;
    SetDriveTypeDefaults(c.kind, o);
    EXPECT_EQ(o.VMax, 10801);
    EXPECT_EQ(o.VxFast, c.xFast);
    EXPECT_EQ(o.VyFast, c.yFast);
    EXPECT_EQ(o.VzFast, c.zFast);
    EXPECT_EQ(o.AccRampTurboMkm, 6000);

    // The sensor kind's preset, then the fixed limits.
    TZCtlParams expected;
    expected.Val.fill(7);  // the unnamed words are carried
    SetDefaultZCtlParams(expected, ZCTL_KIND_LD);
    expected.Val[14] = 1500;
    expected.Val[15] = 3584;
    expected.Val[19] = 500;
    expected.Val[20] = 40;
    expected.Val[21] = 60;
    expected.Val[22] = 400;
    // Of the limits, just words 16 and 17 depend on the power class.
    expected.Val[16] = c.ampMax;
    expected.Val[17] = c.aMax;
    EXPECT_EQ(o.ZCtl, expected);
  }
}

}  // namespace
