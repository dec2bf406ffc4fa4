#include "views/ui/view3d_factory.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLWidget>

#include "common/frame/message_boxes.h"
#include "views/ui/view3d_gl.h"
#include "views/ui/view3d_placeholder.h"

namespace {

constexpr int kCantCreate3DView = 172;

bool NoOpenGLPlatform() {
  const QString name = QGuiApplication::platformName();
  return name == "offscreen" || name == "minimal";
}

bool CanMakeContext() {
  QOpenGLContext probe;
  probe.setFormat(View3DFormat());
  return probe.create();
}

}  // namespace

IView3DPane* MakeView3DPane(QWidget* parent, const IScene3D* scene, bool engraving, bool& failureTold) {
  if (NoOpenGLPlatform()) return new CView3DPlaceholder(parent, scene, engraving);
  if (CanMakeContext()) return new CView3D(parent, scene, engraving);
  if (!failureTold) {
    failureTold = true;
    ErrorWinId(kCantCreate3DView, 0);
  }
  return nullptr;
}

void PrepareFor3DPanes(QWidget* window) {
  if (NoOpenGLPlatform() || !CanMakeContext()) return;
  // Qt gives a window an OpenGL surface when it is created with an OpenGL widget inside; one
  // added after it was shown makes Qt destroy and create the native window again (a new window
  // id, a flicker, a new window for the window manager). This one never shows: it is there so
  // that the window is created fit for the panes from the start.
  auto* surfaceHolder = new QOpenGLWidget(window);
  surfaceHolder->hide();
}
