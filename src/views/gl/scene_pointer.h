#pragma once
// What a 3D pane's scene makes of the mouse beyond the camera: the read-out under the cursor for
// the status bar, and a Shift + right click.

#include <string>

class TViewCamera;

class IScenePointer {
 public:
  virtual ~IScenePointer() = default;
  // The text for the status bar's pane 33197 at the pane point; empty for none.
  virtual std::string CursorText(const TViewCamera& cam, double x, double y) = 0;
  // Shift + right button at the pane point.
  virtual void ShiftRightClick(const TViewCamera& cam, double x, double y) = 0;
};
