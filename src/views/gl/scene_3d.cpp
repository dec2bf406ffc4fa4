/*
 * Supplies the defaults of a scene: a radius taken from its box, and a Paint that draws nothing
 * and reports a finished pass.
 */
#include "views/gl/scene_3d.h"

#include <cmath>

double IScene3D::GetSceneRadius() const {
  const TSceneBox box = GetSceneBox();
  return std::sqrt(box.Size[0] * box.Size[0] + box.Size[1] * box.Size[1] +
                   box.Size[2] * box.Size[2]) / 2 * 1.04;
}

bool IScene3D::Paint(IScenePainter&) const { return true; }
