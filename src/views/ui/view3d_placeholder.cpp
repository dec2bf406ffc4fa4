/*
 * Fills the pane with black where OpenGL cannot run, yet passes size, mouse and wheel events to a
 * CPaneCamera just as the OpenGL pane does.
 */
#include "views/ui/view3d_placeholder.h"

#include <QPainter>
#include <QResizeEvent>

#include "views/ui/pane_camera.h"

CView3DPlaceholder::CView3DPlaceholder(QWidget* parent, const IScene3D* scene, bool engraving)
    : QWidget(parent), Cam(new CPaneCamera(*this, scene, engraving)) {}

void CView3DPlaceholder::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), Qt::black);
  // The camera is told after the fill, so it learns of finished paints here too.
  Cam->FramePainted();
}

void CView3DPlaceholder::resizeEvent(QResizeEvent* e) { Cam->Resized(e->size().width(), e->size().height()); }

void CView3DPlaceholder::mousePressEvent(QMouseEvent* e) { Cam->MousePress(*e); }

void CView3DPlaceholder::mouseReleaseEvent(QMouseEvent* e) { Cam->MouseRelease(*e); }

void CView3DPlaceholder::mouseMoveEvent(QMouseEvent* e) { Cam->MouseMove(*e); }

void CView3DPlaceholder::wheelEvent(QWheelEvent* e) { Cam->Wheel(*e); }
