#pragma once
// The milling pane's scene: the box of the loaded toolpath.

#include "views/gl/scene_3d.h"

class TToolpathScene final : public IScene3D {
 public:
  // There is a toolpath with lines.
  bool HasData() const override;
  // The toolpath's extent, millimetres.
  TSceneBox GetSceneBox() const override;
};

IScene3D& ToolpathScene();
