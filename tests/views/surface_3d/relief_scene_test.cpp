// The relief pane's scene: the open relief's box.

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "surface/relief/relief.h"
#include "views/surface_3d/relief_scene.h"

TEST(ReliefScene, TheBoxIsTheGridAndItsHeightRange) {
  TOptionsGuard options;
  TTempHome home;
  TRelief relief;
  const TReliefScene scene(relief);
  EXPECT_FALSE(scene.HasData());
  EXPECT_EQ(scene.GetSceneBox().Size, (std::array<double, 3>{0, 0, 0}));

  XOptions.ScanOpt.SurfStepS = 0.5;
  relief.Columns = 11;
  relief.Rows = 7;
  ASSERT_EQ(relief.OpenFile(home.File("r.kws"), true), 1);
  relief.ZUnit = 0.01;
  relief.UpdateStats();  // all void: no height range
  ASSERT_TRUE(scene.HasData());
  TSceneBox box = scene.GetSceneBox();
  EXPECT_EQ(box.Size, (std::array<double, 3>{5, 3, 0}));
  EXPECT_EQ(box.Origin, (std::array<double, 3>{0, 0, 0}));

  relief.Height(2, 2) = -300;
  relief.Height(3, 2) = 100;  // interpolated: height -100
  relief.UpdateStats();
  box = scene.GetSceneBox();
  EXPECT_DOUBLE_EQ(box.Size[2], 2.0);
  EXPECT_DOUBLE_EQ(box.Origin[2], -3.0);
  relief.CloseFile();
  EXPECT_FALSE(scene.HasData());
}
