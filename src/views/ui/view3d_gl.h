#pragma once
// The OpenGL 3D pane of relief scanning and milling: the scene's box, axis arrows and content
// drawn with the fixed pipeline of a compatibility-profile context, under the pane's camera.

#include <QElapsedTimer>
#include <QImage>
#include <QOpenGLWidget>
#include <string>
#include <vector>

#include "views/ui/gl_scene_painter.h"
#include "views/ui/view3d_pane.h"

class IScene3D;
class QOpenGLFunctions_2_1;
class QSurfaceFormat;

// Compatibility profile, double buffered, 24-bit depth (32 where the driver offers it).
QSurfaceFormat View3DFormat();

class CView3D : public QOpenGLWidget, public IView3DPane {
  Q_OBJECT

 public:
  CView3D(QWidget* parent, const IScene3D* scene, bool engraving);
  QWidget* Widget() override { return this; }
  CPaneCamera& Camera() override { return *Cam; }

 protected:
  void paintGL() override;
  void resizeGL(int width, int height) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  void DrawAxes(QOpenGLFunctions_2_1& gl);
  // The scene's own content; false when a click ended it early.
  bool DrawScene(QOpenGLFunctions_2_1& gl);
  // The scene's text lines over the picture, from the bottom left upward.
  void DrawTexts();
  // The pictures the scene asked for, over the picture.
  void DrawImages();
  // The spindle-load legend for the scale's top, made again only when it or the resolution
  // changes.
  const QImage& LoadLegend(int ref);

  CPaneCamera* Cam;
  const IScene3D* Scene;
  // How long the last full frame took, for the detail of frames drawn while the camera moves.
  int LastFullMs = 0;
  QElapsedTimer FrameClock;
  std::vector<std::string> Texts;
  std::vector<TSceneImageRequest> Images;
  QImage Legend;
  int LegendRef = -1, LegendDpiX = 0, LegendDpiY = 0;
};
