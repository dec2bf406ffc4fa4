#include "views/toolpath_3d/toolpath_scene.h"

#include <gtest/gtest.h>

#include "toolpath/model/toolpath.h"

namespace {

// Sets the toolpath's line count and bounds, and puts them back afterwards.
class ToolpathSceneBox : public ::testing::Test {
 protected:
  void SetUp() override {
    Lines = gToolpath.LineCount;
    for (int i = 0; i < 3; ++i) Min[i] = gToolpath.Min[i], Max[i] = gToolpath.Max[i];
  }
  void TearDown() override {
    gToolpath.LineCount = Lines;
    for (int i = 0; i < 3; ++i) gToolpath.Min[i] = Min[i], gToolpath.Max[i] = Max[i];
  }
  int Lines = 0;
  int32_t Min[3] = {}, Max[3] = {};
};

TEST_F(ToolpathSceneBox, NoLinesNoDataAndZeroBox) {
  gToolpath.LineCount = 0;
  gToolpath.Max[0] = 5000;
  EXPECT_FALSE(ToolpathScene().HasData());
  EXPECT_EQ(ToolpathScene().GetSceneBox().Size[0], 0.0);
}

TEST_F(ToolpathSceneBox, BoundsInMicrometresGiveMillimetres) {
  gToolpath.LineCount = 3;
  const int32_t lo[3] = {-1000, 2500, -4000}, hi[3] = {9000, 12500, 0};
  for (int i = 0; i < 3; ++i) gToolpath.Min[i] = lo[i], gToolpath.Max[i] = hi[i];
  const TSceneBox box = ToolpathScene().GetSceneBox();
  EXPECT_TRUE(ToolpathScene().HasData());
  EXPECT_DOUBLE_EQ(box.Origin[0], -1.0);
  EXPECT_DOUBLE_EQ(box.Origin[1], 2.5);
  EXPECT_DOUBLE_EQ(box.Origin[2], -4.0);
  EXPECT_DOUBLE_EQ(box.Size[0], 10.0);
  EXPECT_DOUBLE_EQ(box.Size[1], 10.0);
  EXPECT_DOUBLE_EQ(box.Size[2], 4.0);
}

}  // namespace
