/*
 * Checks the text that names the gap a tool is being set to. The gap comes from global state: the
 * current layer's clearances, the running machine command and the sensor and unit switches in
 * XOptions. EscRemoteGapText makes the bare gap, and FormatEscRemoteText puts it into the messages
 * that need one. The fixture therefore resets that state before and after each test.
 */
#include "work/dialogs/esc_remote_text.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_table.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_thread.h"
#include "support/options_guard.h"

namespace {

// The current layer (nothing held by work) with its clearances, the touch command running.
class EscRemoteText : public ::testing::Test {
 protected:
  EscRemoteText() {
    gWorkThread.Reset();
    ResetLayers();
    XOptions.IsLaserEngrave = 0;
    XOptions.IsInches = 0;
  }
  // Also runs after the test that has already deleted the table and cleared the pointer; deleting
  // null does nothing.
  ~EscRemoteText() override {
    delete gLayers;
    gLayers = nullptr;
    gWorkThread.Reset();
  }
  void SetLayer(uint32_t flags) {
    const int slot = gLayers->NewLyr(0, flags);
    ASSERT_GE(slot, 0);
    gLayers->CurSlot = slot;
    TLayer& l = gLayers->GetLyr(slot);
    // The two clearances differ so that the text shows which one was used: 1500 reads as 1.50 mm
    // and 2540 as 2.54 mm, exactly 0.100 inch.
    l.Material.ZClrnce = 1500;
    l.Material.VecZClrnce = 2540;
  }
  // As a member it is constructed before the constructor's body changes XOptions and destroyed
  // after the destructor's body.
  TOptionsGuard Options;
};

TEST_F(EscRemoteText, ImpactShowsTheLayersClearanceInTheDisplayUnit) {
  struct TCase {
    uint32_t LayerFlags;
    int MCmd;
    int Inches;
    const char* Text;
  };
  const TCase cases[] = {
      {LF_RASTER, MCMD_TOUCH, 0, "1.50 mm"},  {LF_RASTER, MCMD_TOUCH, 1, "0.059 inch"},
      {LF_VECTOR, MCMD_TOUCH, 0, "2.54 mm"},  {LF_VECTOR, MCMD_TOUCH, 1, "0.100 inch"},
      // Only the touch command of a vector layer sets the vector clearance.
      {LF_VECTOR, MCMD_MOVEPOS, 0, "1.50 mm"},
  };
  for (const TCase& c : cases) {
    // Starts each case from a reset table, so no layer of the case before stays current.
    ResetLayers();
    SetLayer(c.LayerFlags);
    gWorkThread.Command.MCmd = c.MCmd;
    XOptions.IsInches = c.Inches;
    EXPECT_EQ(EscRemoteGapText(), c.Text) << c.LayerFlags << " " << c.MCmd << " " << c.Inches;
  }
}

TEST_F(EscRemoteText, ALaserWithItsDistanceSensorNamesTheSensorsGap) {
  SetLayer(LF_RASTER);
  XOptions.IsLaserEngrave = 1;
  XOptions.IsLaserScan = 1;
  XOptions.IsLdLevelLaser = 1;
  // In thousandths of a millimetre: 12.34 mm is shown with one decimal as 12.3, and 12.34 / 25.4 =
  // 0.486 inch with two as 0.49.
  XOptions.ZLaserGapLdMkm = 12340;
  EXPECT_EQ(EscRemoteGapText(), "12.3 mm using laser distance sensor");
  XOptions.IsInches = 1;
  EXPECT_EQ(EscRemoteGapText(), "0.49 inch using laser distance sensor");
}

TEST_F(EscRemoteText, TheImpactToolsDistanceSensorNamesTheSensorsGapToo) {
  SetLayer(LF_RASTER);
  XOptions.IsLaserScan = 1;
  XOptions.ZLaserGapLdMkm = 12340;
  // The laser's switch says nothing of the impact tool.
  XOptions.IsLdLevelLaser = 1;
  EXPECT_EQ(EscRemoteGapText(), "1.50 mm");
  // The sensor's gap needs both this switch and a fitted sensor; taking either away brings back
  // the layer's clearance.
  XOptions.IsLdLevelImpact = 1;
  EXPECT_EQ(EscRemoteGapText(), "12.3 mm using laser distance sensor");
  XOptions.IsLaserScan = 0;
  EXPECT_EQ(EscRemoteGapText(), "1.50 mm") << "no sensor fitted";
}

TEST_F(EscRemoteText, TheClearanceTextsTakeTheGap) {
  SetLayer(LF_RASTER);
  gWorkThread.Command.MCmd = MCMD_TOUCH;
  EXPECT_EQ(FormatEscRemoteText(109), "\nSetting clearance 1.50 mm, please wait...");
  XOptions.IsLaserEngrave = 1;
  XOptions.LaserType = 0;
  // The laser's own gap replaces the layer's clearance and is shown with one decimal: 4000 becomes
  // 4.0 mm.
  XOptions.ZLaserGapMkm = 4000;
  EXPECT_EQ(FormatEscRemoteText(778), "\nSetting auto focus 4.0 mm, please wait...");
}

// A missing layer table must give a zero gap, not a read through the null pointer.
TEST_F(EscRemoteText, WithoutLayersTheGapIsZero) {
  delete gLayers;
  gLayers = nullptr;
  EXPECT_EQ(EscRemoteGapText(), "0.00 mm");
}

TEST_F(EscRemoteText, OtherTextsStandAsTheyAre) {
  SetLayer(LF_RASTER);
  EXPECT_EQ(FormatEscRemoteText(813), LoadStr(813));
  EXPECT_EQ(FormatEscRemoteText(924), " ");
}

}  // namespace
