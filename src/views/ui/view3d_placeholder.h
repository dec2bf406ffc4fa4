#pragma once
// The 3D pane where OpenGL cannot run (Qt's offscreen and minimal platforms): a black pane whose
// camera follows the commands and the mouse as the OpenGL pane's does, drawing nothing.

#include <QWidget>

#include "views/ui/view3d_pane.h"

class IScene3D;

class CView3DPlaceholder : public QWidget, public IView3DPane {
  Q_OBJECT

 public:
  CView3DPlaceholder(QWidget* parent, const IScene3D* scene, bool engraving);
  QWidget* Widget() override { return this; }
  CPaneCamera& Camera() override { return *Cam; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  CPaneCamera* Cam;
};
