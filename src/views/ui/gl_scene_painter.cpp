#include "views/ui/gl_scene_painter.h"

#include <QOpenGLFunctions_2_1>
#include <algorithm>

#include "views/ui/pane_camera.h"

TGlScenePainter::TGlScenePainter(QOpenGLFunctions_2_1& gl, const CPaneCamera& cam, double dpi,
                                 int lastFullMs, int paneWidth)
    : Gl(gl), Cam(cam), Dpi(dpi), LastFullMs(lastFullMs), Width(paneWidth) {}

void TGlScenePainter::Begin(EScenePrim prim, double sizePixels, uint16_t stipple) {
  const auto size = static_cast<GLfloat>(std::max(sizePixels, 1.0));
  if (stipple) {
    Gl.glEnable(GL_LINE_STIPPLE);
    Gl.glLineStipple(1, stipple);
    Stippled = true;
  }
  switch (prim) {
    case EScenePrim::Points:
      Gl.glPointSize(size);
      Gl.glEnable(GL_POINT_SMOOTH);
      Smooth = true;
      Gl.glBegin(GL_POINTS);
      break;
    case EScenePrim::QuadStrip:
      // The body shows as its wireframe.
      Gl.glLineWidth(size);
      Gl.glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
      Gl.glBegin(GL_QUAD_STRIP);
      break;
    case EScenePrim::TriangleFan:
      Gl.glLineWidth(size);
      Gl.glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
      Gl.glBegin(GL_TRIANGLE_FAN);
      break;
    case EScenePrim::LineStrip:
      Gl.glLineWidth(size);
      Gl.glBegin(GL_LINE_STRIP);
      break;
  }
}

void TGlScenePainter::Color(const TRgba& c) { Gl.glColor4f(c.R, c.G, c.B, c.A); }

void TGlScenePainter::Vertex(double x, double y, double z) {
  Gl.glVertex3d(x + Offset[0], y + Offset[1], z + Offset[2]);
}

void TGlScenePainter::VerticesMkm(const int32_t* xyz, size_t count) {
  const int32_t* end = xyz + 3 * count;
  for (const int32_t* v = xyz; v != end; v += 3)
    Gl.glVertex3d(v[0] / 1000.0 + Offset[0], v[1] / 1000.0 + Offset[1], v[2] / 1000.0 + Offset[2]);
}

void TGlScenePainter::End() {
  Gl.glEnd();
  Gl.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  if (Stippled) Gl.glDisable(GL_LINE_STIPPLE);
  if (Smooth) Gl.glDisable(GL_POINT_SMOOTH);
  Stippled = Smooth = false;
}

void TGlScenePainter::SetOffset(double x, double y, double z) {
  Offset[0] = x;
  Offset[1] = y;
  Offset[2] = z;
}

bool TGlScenePainter::Moving() const { return Cam.Camera().Dragging() || Cam.Camera().TurnPending(); }

bool TGlScenePainter::ClickPending() const { return Cam.IsClickPending(); }
