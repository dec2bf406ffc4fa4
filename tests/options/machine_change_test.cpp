// Accepted options and the scanned surface: a changed machine part, or the forced machine step,
// deletes the scan grid's file; other changes keep it byte for byte.

#include "options/machine_change.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/options/options_record.h"
#include "support/file_contents.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "surface/grid/scan_grid.h"

namespace {

class MachineChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gScanGrid.Path = Home.File("imgg122a1.kwv");
    ASSERT_TRUE(WriteText(gScanGrid.Path, Bytes));
    Opening = XOptions;
  }
  void TearDown() override { gScanGrid.Close(true); }

  TOptionsGuard Options;
  TTempHome Home;
  TOptions Opening;
  const std::string Bytes = std::string("grid\0bytes", 10);
};

TEST_F(MachineChangeTest, AChangedMachinePartDeletesTheGridFile) {
  XOptions.StepX += 1;
  EXPECT_TRUE(DropScanGridOnMachineChange(Opening, false));
  EXPECT_FALSE(std::filesystem::exists(gScanGrid.Path));
  EXPECT_FALSE(gScanGrid.IsOpen());
}

TEST_F(MachineChangeTest, OtherChangesKeepTheFileByteForByte) {
  XOptions.IsPixCoords = !XOptions.IsPixCoords;
  XOptions.MillScanStepMkm += 1000;
  EXPECT_FALSE(DropScanGridOnMachineChange(Opening, false));
  EXPECT_EQ(ReadText(gScanGrid.Path), Bytes);
}

TEST_F(MachineChangeTest, TheForcedMachineStepDeletesItEvenWithNothingChanged) {
  EXPECT_TRUE(DropScanGridOnMachineChange(Opening, true));
  EXPECT_FALSE(std::filesystem::exists(gScanGrid.Path));
}

}  // namespace
