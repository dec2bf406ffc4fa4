/*
 * Hands out the installed relief scene through a pointer it does not own, or a shared empty scene
 * while that is null.
 */
#include "views/gl/scene_sources.h"

namespace {

class TEmptyScene final : public IScene3D {
 public:
  bool HasData() const override { return false; }
  TSceneBox GetSceneBox() const override { return {}; }
};

IScene3D* gReliefScene = nullptr;

}  // namespace

IScene3D& ReliefScene() {
  static TEmptyScene none;
  return gReliefScene ? *gReliefScene : none;
}

void SetReliefScene(IScene3D* scene) { gReliefScene = scene; }
