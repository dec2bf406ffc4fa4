#include "views/gl/scene_3d.h"

bool IScene3D::Paint(IScenePainter&) const { return true; }
