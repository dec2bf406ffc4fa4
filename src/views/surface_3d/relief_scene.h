#pragma once
// The relief pane's scene: the box the open relief lies in. The pane draws the box and its axes
// from it and fits its presets to it.

#include "views/gl/scene_3d.h"

class TRelief;

class TReliefScene final : public IScene3D {
 public:
  explicit TReliefScene(const TRelief& relief) : Relief(relief) {}
  // The relief is mapped.
  bool HasData() const override;
  // ((columns - 1) x step, (rows - 1) x step, |highest - lowest| x Z unit) in millimetres, the
  // height 0 while the range has no value or either bound is 0; the origin at (0, 0, lowest x
  // Z unit), its height 0 without a value.
  TSceneBox GetSceneBox() const override;

 private:
  const TRelief& Relief;
};

// The scene of gRelief.
IScene3D& ReliefBoxScene();
