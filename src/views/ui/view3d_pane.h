#pragma once
// What the main frame holds of its 3D pane: the widget in the splitter and its camera. The pane
// is an OpenGL view, or a plain placeholder where OpenGL cannot run (view3d_factory.h).

class CPaneCamera;
class QWidget;

class IView3DPane {
 public:
  virtual ~IView3DPane() = default;
  virtual QWidget* Widget() = 0;
  virtual CPaneCamera& Camera() = 0;
};
