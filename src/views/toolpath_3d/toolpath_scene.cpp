#include "views/toolpath_3d/toolpath_scene.h"

#include "toolpath/model/toolpath.h"

bool TToolpathScene::HasData() const { return gToolpath.LineCount > 0; }

TSceneBox TToolpathScene::GetSceneBox() const {
  TSceneBox box;
  if (!HasData()) return box;
  // After a read the bounds are in micrometres.
  for (size_t i = 0; i < 3; ++i) {
    box.Origin[i] = gToolpath.Min[i] / 1000.0;
    box.Size[i] = (static_cast<double>(gToolpath.Max[i]) - gToolpath.Min[i]) / 1000.0;
  }
  return box;
}

IScene3D& ToolpathScene() {
  static TToolpathScene scene;
  return scene;
}
