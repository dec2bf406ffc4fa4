// A new filter radius filters a relief shown filtered again from its raw heights.

#include "work/info/relief_filter_radius.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/options/options_record.h"
#include "support/file_contents.h"
#include "support/options_guard.h"
#include "support/relief_files.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "surface/relief/relief.h"

namespace {

class ReliefFilterRadius : public ::testing::Test {
 protected:
  // Both files hold the same flat relief of 9 x 9 = 81 heights at -1000, so filtering it gives
  // -1000 again at any radius.
  void SetUp() override {
    const std::vector<uint8_t> bytes =
        ReliefFileBytes(SoundReliefHeader(9, 9), std::vector<int16_t>(81, -1000), {});
    ASSERT_TRUE(WriteBytes(Home.File("own.kws"), bytes));
    ASSERT_TRUE(WriteBytes(Home.File("work.kws"), bytes));
    ASSERT_EQ(gRelief.OpenFile(Home.File("work.kws"), false), 1);
    gRelief.FileName = Home.File("own.kws");
    XOptions.ScanOpt.SurfRad = 15;
  }
  // Runs before the members are destroyed, so the relief's file is closed while Home still exists.
  void TearDown() override {
    gRelief.CloseFile();
    gRelief.Reset();
  }
  TOptionsGuard Options;
  TTempHome Home;
  TScriptedUi Ui;
};

TEST_F(ReliefFilterRadius, ANewRadiusFiltersAgainOnlyWhileTheFilterIsOn) {
  struct TCase {
    bool FilterOn;
    int Radius;
    int16_t Expected;  // the cell changed in the working copy after the filter ran
  };
  // Radius 20 differs from the 15 set before each case and filters again; 15 is no change; with
  // the filter off, 20 is stored but the heights stay.
  const TCase cases[] = {{true, 20, -1000}, {true, 15, -5}, {false, 20, -5}};
  for (const TCase& c : cases) {
    XOptions.ScanOpt.SurfRad = 15;
    gRelief.SetFilterState(c.FilterOn, true);
    // Set after the filter state, so that the radius call alone can remove it: -1000 means the
    // filter ran, -5 that it did not.
    gRelief.Height(4, 4) = -5;
    SetReliefFilterRadius(c.Radius);
    EXPECT_EQ(XOptions.ScanOpt.SurfRad, c.Radius);
    EXPECT_EQ(gRelief.Height(4, 4), c.Expected) << c.FilterOn << " " << c.Radius;
  }
}

}  // namespace
