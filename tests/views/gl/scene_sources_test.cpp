/*
 * Checks that the shared relief scene reads as empty until one is installed and again after it is
 * removed.
 */
#include "views/gl/scene_sources.h"

#include <gtest/gtest.h>

namespace {

class TBoxScene final : public IScene3D {
 public:
  bool HasData() const override { return true; }
  TSceneBox GetSceneBox() const override { return {{10.0, 20.0, 3.0}, {1.0, 2.0, -3.0}}; }
};

TEST(ReliefSceneSource, EmptyUntilInstalledAndAfterRemoval) {
  EXPECT_FALSE(ReliefScene().HasData());
  TBoxScene scene;
  SetReliefScene(&scene);
  EXPECT_TRUE(ReliefScene().HasData());
  EXPECT_EQ(ReliefScene().GetSceneBox().Size[1], 20.0);
  // Removed before the local scene is destroyed, so no later reader reaches it.
  SetReliefScene(nullptr);
  EXPECT_FALSE(ReliefScene().HasData());
  EXPECT_EQ(ReliefScene().GetSceneBox().Size[0], 0.0);
}

}  // namespace
