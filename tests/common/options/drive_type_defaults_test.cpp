/*
 * Pins how FindDriveTypeDefaults tells the machine type from the motion values in a record: it
 * answers 0, 1 or 2 when they match that type's defaults on the record's board, and 3 when they
 * match none. RecalcMachineCfg supplies the matching values.
 */
#include <gtest/gtest.h>

#include <functional>

#include "common/options/options_record.h"
#include "common/options/drive_defaults.h"

namespace {

const int kBoardDrivePairs[][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}};

TEST(FindDriveTypeDefaults, FreshDefaultsAreTypeZeroOnEveryBoard) {
  for (const auto& p : kBoardDrivePairs) {
    TOptions o;
    o.SetDefaults(p[0], p[1]);
    EXPECT_EQ(o.FindDriveTypeDefaults(), 0) << p[0] << "," << p[1];
  }
}

TEST(FindDriveTypeDefaults, RecognisesTheMillTypesAndLeavesTheRecordAlone) {
  for (const auto& p : kBoardDrivePairs) {
    for (int type : {1, 2}) {
      TOptions o;
      o.SetDefaults(p[0], p[1]);
      o.MDriveType = type;
      RecalcMachineCfg(o, 1);
      // The stored type is cleared after the values are computed, so the answer can come from the
      // motion values alone.
      o.MDriveType = 0;
      const TOptions before = o;
      EXPECT_EQ(o.FindDriveTypeDefaults(), type) << p[0] << "," << p[1];
      EXPECT_TRUE(o == before);
    }
  }
}

TEST(FindDriveTypeDefaults, AnyChangedValueMakesItUserDefined) {
  // The MDrive changes hit the first, second and last pair, so comparing the first pair alone
  // would not be enough.
  const std::function<void(TOptions&)> changes[] = {
      [](TOptions& o) { o.MDrive[0] += 1; },      [](TOptions& o) { o.MDrive[3] += 1; },
      [](TOptions& o) { o.MDrive[6] += 1; },      [](TOptions& o) { o.MDrive[7] += 1; },
      [](TOptions& o) { o.MillVStart_X += 1; },   [](TOptions& o) { o.MillVStart_Y += 1; },
      [](TOptions& o) { o.MillVStart_Z += 1; },   [](TOptions& o) { o.MillAMax_X += 1; },
      [](TOptions& o) { o.MillAMax_Y += 1; },     [](TOptions& o) { o.MillAMax_Z += 1; },
      [](TOptions& o) { o.MillVMax_X += 1; },     [](TOptions& o) { o.MillVMax_Y += 1; },
      [](TOptions& o) { o.MillVMax_Z += 1; },     [](TOptions& o) { o.MillVFast += 1; },
  };
  for (int type : {0, 1, 2}) {
    for (size_t i = 0; i < std::size(changes); ++i) {
      TOptions o;
      o.SetDefaults(1, 0);
      o.MDriveType = type;
      RecalcMachineCfg(o, 1);
      changes[i](o);
      EXPECT_EQ(o.FindDriveTypeDefaults(), 3) << "type " << type << ", change " << i;
    }
  }
}

TEST(FindDriveTypeDefaults, OtherValuesDoNotMatter) {
  TOptions o;
  o.SetDefaults(1, 1);
  o.VMax = 2000;
  o.StepX = 800;
  o.HStep = 0x1111;
  // The stored type says 3, yet the answer is 0, because the motion values are still the defaults
  // of type 0.
  o.MDriveType = 3;
  EXPECT_EQ(o.FindDriveTypeDefaults(), 0);
}

}  // namespace
