#pragma once
// The scene of the relief pane in relief scanning. The relief's scene is installed by its owner
// (`SetReliefScene`, with the core's services); until one is, the relief pane has no data.

#include "views/gl/scene_3d.h"

// The scene of the relief pane: the installed one, or an empty scene.
IScene3D& ReliefScene();
// Installs the relief's scene; null takes it out again.
void SetReliefScene(IScene3D* scene);
