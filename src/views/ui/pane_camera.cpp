#include "views/ui/pane_camera.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include "views/gl/scene_pointer.h"

CPaneCamera::CPaneCamera(QWidget& pane, const IScene3D* scene, bool engraving)
    : QObject(&pane), Pane(pane), Cam(scene), Engraving(engraving) {
  Cam.SetClientSize(pane.width(), pane.height());
}

void CPaneCamera::SetPresetView(int preset, bool animate) {
  if (!Cam.SetPresetView(preset, animate)) return;
  if (animate) StartTurn();
  else Redraw();
}

void CPaneCamera::Zoom(bool out) {
  if (Cam.Zoom(out)) StartTurn();
}

void CPaneCamera::Redraw() { Pane.update(); }

void CPaneCamera::Reset(bool keep, const TCamera3D* camera) {
  if (keep) Cam.InitSceneCenter();
  else Cam.Reset(camera, Engraving);
  // A pane not laid out yet fits its scene once it has a size.
  FitOnResize = !keep && !camera && (Cam.Width() <= 0 || Cam.Height() <= 0);
  Redraw();
}

void CPaneCamera::SetPointer(IScenePointer* pointer) {
  Pointer = pointer;
  Pane.setMouseTracking(pointer != nullptr);
  if (pointer) Pane.installEventFilter(this);
  else Pane.removeEventFilter(this);
}

bool CPaneCamera::eventFilter(QObject* watched, QEvent* event) {
  // The read-out belongs to the point under the cursor: a cursor gone from the pane reads none.
  if (watched == &Pane && event->type() == QEvent::Leave) SetStatusPane({});
  return QObject::eventFilter(watched, event);
}

void CPaneCamera::MousePress(QMouseEvent& e) {
  const bool left = e.button() == Qt::LeftButton;
  if (!left && e.button() != Qt::RightButton) return;
  // The scene's own click begins no drag and leaves the next frame whole.
  if (!left && Pointer && (e.modifiers() & Qt::ShiftModifier)) {
    if (Cam.HasData() && !Cam.Dragging()) {
      const QPointF p = e.position();
      Pointer->ShiftRightClick(Cam, p.x(), p.y());
    }
    return;
  }
  const bool otherDown = (e.buttons() & (left ? Qt::RightButton : Qt::LeftButton)) != 0;
  const bool wasDragging = Cam.Dragging();
  const QPoint p = e.position().toPoint();
  // A press that starts a drag is no click a long pass waits for: once released it would cut
  // the next frame short.
  if (Cam.Press(left, otherDown, (e.modifiers() & Qt::ControlModifier) != 0, Engraving, p.x(), p.y()) ==
      MOUSE_NONE) {
    ClickPending = true;
    return;
  }
  ClickPending = false;
  // A drag takes over a running turn where it stands.
  if (!wasDragging) Cam.Turn().Stop();
}

void CPaneCamera::MouseRelease(QMouseEvent& e) {
  const bool left = e.button() == Qt::LeftButton;
  if (!left && e.button() != Qt::RightButton) return;
  if (!Cam.Dragging()) return;
  const bool otherDown = (e.buttons() & (left ? Qt::RightButton : Qt::LeftButton)) != 0;
  if (Cam.Release(left, otherDown, Engraving) == MOUSE_NONE) Redraw();
}

void CPaneCamera::MouseMove(QMouseEvent& e) {
  const QPoint p = e.position().toPoint();
  if (Cam.Move(p.x(), p.y())) Redraw();
  if (Pointer) ShowCursorText(p);
}

void CPaneCamera::ShowCursorText(const QPoint& p) {
  SetStatusPane(QString::fromStdString(Pointer->CursorText(Cam, p.x(), p.y())));
}

void CPaneCamera::SetStatusPane(const QString& text) {
  if (auto* pane = Pane.window()->findChild<QLabel*>(QStringLiteral("33197"))) pane->setText(text);
}

void CPaneCamera::Wheel(QWheelEvent& e) {
  if (!Cam.HasData()) return;
  if (Cam.Wheel(e.angleDelta().y())) Redraw();
}

void CPaneCamera::Resized(int width, int height) {
  Cam.SetClientSize(width, height);
  if (FitOnResize && width > 0 && height > 0) {
    FitOnResize = false;
    Cam.Reset(nullptr, Engraving);
  }
  Redraw();
}

void CPaneCamera::StartTurn() {
  TurnClock.start();
  Redraw();
}

void CPaneCamera::FramePainted() {
  ClickPending = false;
  // The next frame of a turn is asked once this one is drawn.
  if (Cam.TurnPending()) QTimer::singleShot(0, this, &CPaneCamera::StepTurn);
}

void CPaneCamera::StepTurn() {
  if (!Cam.TurnPending()) return;
  const bool ended = Cam.StepTurn(TurnClock.elapsed());
  Redraw();
  if (ended) emit TurnFinished();
}
