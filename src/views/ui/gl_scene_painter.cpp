/*
 * Turns the scene's drawing calls into OpenGL: immediate mode for points, lines and wireframes,
 * client-side arrays for triangle batches. Begin opens a primitive, Color and the vertex methods
 * fill it, and End closes it and undoes the modes Begin set, so the two must pair. Triangles has
 * to stand outside such a pair, because it changes state that GL refuses to change there. The
 * offset is added to immediate vertices but not to batches, and it holds until SetOffset is called
 * again.
 */
#include "views/ui/gl_scene_painter.h"

#include <QOpenGLFunctions_2_1>
#include <algorithm>

#include "views/ui/pane_camera.h"

TGlScenePainter::TGlScenePainter(QOpenGLFunctions_2_1& gl, const CPaneCamera& cam, double dpi,
                                 int lastFullMs, int paneWidth)
    : Gl(gl), Cam(cam), Dpi(dpi), LastFullMs(lastFullMs), Width(paneWidth) {}

void TGlScenePainter::Begin(EScenePrim prim, double sizePixels, uint16_t stipple) {
  // GL rejects a size of zero or less, so 0 or 0.4 becomes 1.
  const auto size = static_cast<GLfloat>(std::max(sizePixels, 1.0));
  // A zero pattern means a solid line. All modes are set ahead of glBegin, since GL refuses such
  // changes until glEnd.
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
  // Each vertex is three integers in thousandths of a scene unit, so 1500 is drawn at 1.5 before
  // the offset.
  for (const int32_t* v = xyz; v != end; v += 3)
    Gl.glVertex3d(v[0] / 1000.0 + Offset[0], v[1] / 1000.0 + Offset[1], v[2] / 1000.0 + Offset[2]);
}

void TGlScenePainter::End() {
  Gl.glEnd();
  // Reset for every primitive, as no flag records that Begin chose wireframe; stipple and
  // smoothing have flags.
  Gl.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  if (Stippled) Gl.glDisable(GL_LINE_STIPPLE);
  if (Smooth) Gl.glDisable(GL_POINT_SMOOTH);
  Stippled = Smooth = false;
}

void TGlScenePainter::PlaceLight() {
  if (LightPlaced) return;
  LightPlaced = true;
  // A light beside the eye, placed in eye space so it turns with the camera; both faces are
  // lit, the underside in a dull red so that a view from below is told apart at once.
  const GLfloat position[] = {0, 0, 10, 1};
  const GLfloat ambient[] = {0.15f, 0.15f, 0.15f, 1};
  const GLfloat specular[] = {1, 1, 1, 1};
  const GLfloat frontSpecular[] = {0.5f, 0.5f, 0.5f, 1};
  const GLfloat backDiffuse[] = {0.4f, 0.1f, 0.1f, 0.5f};
  Gl.glMatrixMode(GL_MODELVIEW);
  Gl.glPushMatrix();
  // GL transforms a light's position by the matrix current at this call; the identity keeps it in
  // eye space, and the pop brings the camera's matrix back.
  Gl.glLoadIdentity();
  Gl.glLightfv(GL_LIGHT0, GL_POSITION, position);
  Gl.glPopMatrix();
  Gl.glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  Gl.glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
  Gl.glEnable(GL_LIGHT0);
  Gl.glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
  Gl.glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
  Gl.glMaterialfv(GL_FRONT, GL_SPECULAR, frontSpecular);
  Gl.glMaterialf(GL_FRONT, GL_SHININESS, 60);
  Gl.glMaterialfv(GL_BACK, GL_DIFFUSE, backDiffuse);
  Gl.glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
}

void TGlScenePainter::Triangles(const TSceneTriangles& b) {
  if (b.Vertices == 0) return;
  const bool lit = b.Normals && !b.Outline;
  if (lit) {
    // This comes before colour material is enabled: enabling copies the current colour into the
    // tracked materials, which by default include the back face and would overwrite its red.
    PlaceLight();
    Gl.glEnable(GL_LIGHTING);
    Gl.glEnable(GL_COLOR_MATERIAL);
    // A solid surface writes depth and covers what lies behind it.
    Gl.glDisable(GL_BLEND);
    Gl.glDepthMask(GL_TRUE);
  }
  if (b.Outline) {
    Gl.glLineWidth(static_cast<GLfloat>(std::max(b.LineWidthPixels, 1.0)));
    Gl.glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  }
  // With a buffer bound, GL would read the pointers below as offsets into it. Unbound, it reads
  // the batch's own memory, which must stay valid until glDrawArrays returns.
  Gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
  Gl.glEnableClientState(GL_VERTEX_ARRAY);
  Gl.glEnableClientState(GL_COLOR_ARRAY);
  Gl.glVertexPointer(3, GL_FLOAT, 0, b.Xyz);
  Gl.glColorPointer(3, GL_FLOAT, 0, b.Rgb);
  if (lit) {
    Gl.glEnableClientState(GL_NORMAL_ARRAY);
    Gl.glNormalPointer(GL_FLOAT, 0, b.Normals);
  }
  // Six vertices get the flags 0 1 1 0 1 1, hiding the edge from the first to the second corner of
  // both triangles. The array only grows, so smaller batches reuse it, and its address is taken
  // after the growth, which may move it.
  const bool edgeFlags = b.Outline && b.HideFirstEdges;
  if (edgeFlags) {
    // The flag of a vertex says whether the edge leaving it is drawn.
    while (EdgeFlags.size() < b.Vertices) EdgeFlags.insert(EdgeFlags.end(), {GL_FALSE, GL_TRUE, GL_TRUE});
    Gl.glEnableClientState(GL_EDGE_FLAG_ARRAY);
    Gl.glEdgeFlagPointer(0, EdgeFlags.data());
  }
  Gl.glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(b.Vertices));
  if (edgeFlags) Gl.glDisableClientState(GL_EDGE_FLAG_ARRAY);
  if (lit) Gl.glDisableClientState(GL_NORMAL_ARRAY);
  Gl.glDisableClientState(GL_COLOR_ARRAY);
  Gl.glDisableClientState(GL_VERTEX_ARRAY);
  if (b.Outline) Gl.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  if (lit) {
    // Back to the pane's line state: blended lines that write no depth.
    Gl.glDepthMask(GL_FALSE);
    Gl.glEnable(GL_BLEND);
    Gl.glDisable(GL_COLOR_MATERIAL);
    Gl.glDisable(GL_LIGHTING);
  }
}

void TGlScenePainter::SetOffset(double x, double y, double z) {
  Offset[0] = x;
  Offset[1] = y;
  Offset[2] = z;
}

bool TGlScenePainter::Moving() const { return Cam.Camera().Dragging() || Cam.Camera().TurnPending(); }

bool TGlScenePainter::ClickPending() const { return Cam.IsClickPending(); }
