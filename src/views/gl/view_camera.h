#pragma once
// The camera of a 3D pane apart from its window: the current camera with the start and target of
// a turn, the projection it gives for the pane's size and scene, the preset views fitted to the
// scene, zoom, the wheel, and the mouse's trackball, pan and zoom drags.

#include <array>

#include "document/layers/undo_slot.h"
#include "views/gl/camera_turn.h"
#include "views/gl/quat.h"
#include "views/gl/scene_3d.h"

// The view volume: near and far planes, half width and height at the near plane.
struct TProjection {
  double Near = 0.0, Far = 0.0;
  double HalfWidth = 0.0, HalfHeight = 0.0;
  bool Parallel = true;
};

// What the mouse drags: nothing, a turn, the distance, the pan.
enum TMouseMode : int { MOUSE_NONE = 0, MOUSE_ROTATE = 1, MOUSE_ZOOM = 2, MOUSE_PAN = 3 };

// How long a turn to a preset and a zoom step take.
constexpr int PRESET_TURN_MS = 600;
constexpr int ZOOM_TURN_MS = 130;

class TViewCamera {
 public:
  explicit TViewCamera(const IScene3D* scene = nullptr);

  void SetScene(const IScene3D* scene);
  bool HasData() const { return Scene_ && Scene_->HasData(); }
  TSceneBox SceneBox() const { return Scene_ ? Scene_->GetSceneBox() : TSceneBox{}; }
  void SetClientSize(int width, int height);
  int Width() const { return Width_; }
  int Height() const { return Height_; }

  // Planes 250 and 1000, the centre in the middle of the scene box.
  void InitSceneCenter();
  const std::array<double, 3>& Centre() const { return Centre_; }
  // Half the box diagonal, widened by 1.04.
  double SceneRadius() const;
  TProjection Projection() const;
  // Pan and distance, the orientation, the scene centre at the origin.
  TMatrix4 ModelView() const;

  const TCamera3D& Camera() const { return Cam_; }
  void SetCamera(const TCamera3D& camera) { Cam_ = camera; }
  // The recognised preset, -1 for none.
  int Preset() const { return Preset_; }
  // Keeps the preset the camera looks along (the oblique one counting as none).
  int UpdatePresetViewType();

  // Turns to the preset fitted to the scene, at once or by a pending turn of 600 ms; nothing
  // without data. True when the camera is to change.
  bool SetPresetView(int preset, bool animate);
  // A tenth of the distance nearer (false) or farther (true) in a pending turn of 130 ms; true
  // when the distance changes.
  bool Zoom(bool out);
  // The wheel's delta (120 a notch, positive away from the user); true when the distance changed.
  bool Wheel(int delta);
  // The camera of a reset: distance 300 and the preset 1 in engraving, else 0, fitted when there
  // is data; or the camera given.
  void Reset(const TCamera3D* camera, bool engraving);

  // The turn set pending by a preset or a zoom.
  TCameraTurn& Turn() { return Turn_; }
  bool TurnPending() const { return Turn_.Running(); }
  // The running turn's camera elapsedMs after it began; true when the turn ended with it.
  bool StepTurn(int64_t elapsedMs);

  // A button pressed at (x, y): the drag it begins (MOUSE_NONE when refused: no data, or a
  // turn in engraving).
  TMouseMode Press(bool left, bool otherDown, bool ctrl, bool engraving, int x, int y);
  // A button released while the other is (not) held: the drag goes on in the other's mode.
  TMouseMode Release(bool left, bool otherDown, bool engraving);
  // The mouse moved to (x, y) in a drag; true when the camera changed.
  bool Move(int x, int y);
  TMouseMode MouseMode() const { return Mode_; }
  bool Dragging() const { return Mode_ != MOUSE_NONE; }

  // A point of the pane (pixels from the top left) on the scene's plane at the near distance,
  // relative to the view's centre; y up.
  std::array<double, 2> ScreenToScene(double x, double y) const;

 private:
  bool TrackballTurn(int x, int y);
  bool ZoomDrag(int x, int y);
  bool PanDrag(int x, int y);

  const IScene3D* Scene_ = nullptr;
  int Width_ = 0, Height_ = 0;
  std::array<double, 3> Centre_{};
  double BaseNear_ = 250.0, BaseFar_ = 1000.0;
  TCamera3D Cam_;
  int Preset_ = 0;
  TCameraTurn Turn_;
  TMouseMode Mode_ = MOUSE_NONE;
  int LastX_ = 0, LastY_ = 0;
  int StartX_ = 0, StartY_ = 0;
  // The zoom drag's direction: 0 not yet chosen, 1 vertical, 2 horizontal.
  int ZoomDir_ = 0;
  std::array<double, 2> PanPoint_{};
  bool Parallel_ = true;
};
