#pragma once
// The camera of a 3D pane on the window: the pane's mouse and wheel moving it, its animated
// turns drawn frame by frame from the event loop, and the press flag long drawing polls.
// The OpenGL pane and its placeholder both drive their camera through it.

#include <QElapsedTimer>
#include <QObject>
#include <functional>

#include "views/gl/view_camera.h"

class IScenePointer;
class QMouseEvent;
class QWheelEvent;
class QWidget;

class CPaneCamera : public QObject {
  Q_OBJECT

 public:
  CPaneCamera(QWidget& pane, const IScene3D* scene, bool engraving);

  TViewCamera& Camera() { return Cam; }
  const TViewCamera& Camera() const { return Cam; }
  bool HasData() const { return Cam.HasData(); }

  // Turns to a preset (animated over 600 ms unless already there); nothing without data.
  void SetPresetView(int preset, bool animate);
  void Zoom(bool out);
  // The projection again and a new frame.
  void Redraw();
  // With keep the camera stays; else the camera given, or the default of the mode fitted to the
  // scene.
  void Reset(bool keep, const TCamera3D* camera);
  // A left or right press came in while no drag runs; scenes end a long pass on it.
  bool IsClickPending() const { return ClickPending && !Cam.Dragging(); }

  // The scene's answer to the mouse beyond the camera, or none: with one the pane follows the
  // mouse without a button, shows the read-out under it in the status bar's pane 33197 and
  // gives it Shift + right clicks, which then begin no drag; leaving the pane empties the text.
  void SetPointer(IScenePointer* pointer);

  void MousePress(QMouseEvent& e);
  void MouseRelease(QMouseEvent& e);
  void MouseMove(QMouseEvent& e);
  void Wheel(QWheelEvent& e);
  void Resized(int width, int height);
  // The pane drew a whole frame.
  void FramePainted();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  // A turn ended on this camera.
  void TurnFinished();

 private:
  void StartTurn();
  void StepTurn();

  void ShowCursorText(const QPoint& p);
  void SetStatusPane(const QString& text);

  QWidget& Pane;
  TViewCamera Cam;
  IScenePointer* Pointer = nullptr;
  bool Engraving = false;
  bool ClickPending = false;
  bool FitOnResize = false;
  QElapsedTimer TurnClock;
};
