#include "views/surface_3d/relief_scene.h"

#include <cstdlib>

#include "common/options/options_record.h"
#include "surface/relief/relief.h"

bool TReliefScene::HasData() const { return Relief.IsOpen(); }

TSceneBox TReliefScene::GetSceneBox() const {
  TSceneBox box;
  if (!HasData()) return box;
  const double step = XOptions.ScanOpt.SurfStepS;
  box.Size[0] = (Relief.Columns - 1) * step;
  box.Size[1] = (Relief.Rows - 1) * step;
  const bool hasRange = Relief.ZLow != 32766 && Relief.ZHigh != -32767;
  if (hasRange && Relief.ZLow != 0 && Relief.ZHigh != 0)
    box.Size[2] = std::abs(Relief.ZHigh - Relief.ZLow) * Relief.ZUnit;
  if (hasRange) box.Origin[2] = Relief.ZLow * Relief.ZUnit;
  return box;
}

IScene3D& ReliefBoxScene() {
  static TReliefScene scene(gRelief);
  return scene;
}
