#pragma once
// What a 3D pane asks of the scene it shows: whether there is anything to show, and the box the
// scene lies in. The relief pane and the milling pane each have one; the pane draws the box and
// the axes from it, fits its preset views to it and centres its camera on it.

#include <array>

// Size (x, y, z) and origin (x, y, z) of the scene in millimetres.
struct TSceneBox {
  std::array<double, 3> Size{};
  std::array<double, 3> Origin{};
};

class IScenePainter;

class IScene3D {
 public:
  virtual ~IScene3D() = default;
  virtual bool HasData() const = 0;
  // The box of the data; all zero without data.
  virtual TSceneBox GetSceneBox() const = 0;
  // The radius of the sphere the near and far planes hold the scene in: half the box's diagonal
  // and a little more.
  virtual double GetSceneRadius() const;
  // Draws the scene's content inside its box; false when a pending click ended the pass early.
  virtual bool Paint(IScenePainter& painter) const;
};
