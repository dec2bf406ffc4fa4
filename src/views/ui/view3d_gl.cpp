/*
 * Draws the 3D scene with OpenGL 2.1 fixed-pipeline calls, then lays texts and pictures over it
 * with QPainter. paintGL takes the projection and model view from the pane's camera and draws the
 * axes before the scene. DrawScene collects the text lines and image requests that DrawTexts and
 * DrawImages paint afterwards, so it must run before them. Mouse, wheel and resize events go
 * straight to the camera, which is also told when each paint ends.
 */
#include "views/ui/view3d_gl.h"

#include <QMouseEvent>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QPainter>
#include <QSurfaceFormat>
#include <QWheelEvent>
#include <algorithm>

#include "views/gl/axes_geometry.h"
#include "toolpath/spindle_load/spindle_load_colors.h"
#include "toolpath/ui/spindle_load_legend_image.h"
#include "views/gl/scene_3d.h"
#include "views/ui/gl_scene_painter.h"
#include "views/ui/pane_camera.h"

namespace {

// The grey of the scene box.
constexpr float kBoxGrey = 0.6f;
// The thin line width in points.
constexpr double kThinLinePoints = 0.4;

void Vertex(QOpenGLFunctions_2_1& gl, const TPoint3& p) { gl.glVertex3d(p[0], p[1], p[2]); }

void Color(QOpenGLFunctions_2_1& gl, const TRgba& c) { gl.glColor4f(c.R, c.G, c.B, c.A); }

// Each pair of vertices is a separate line. Colour, width and stipple are the caller's to set
// beforehand; OpenGL does not allow width or stipple changes between glBegin and glEnd.
void Lines(QOpenGLFunctions_2_1& gl, const std::vector<std::array<TPoint3, 2>>& edges) {
  gl.glBegin(GL_LINES);
  for (const auto& e : edges) {
    Vertex(gl, e[0]);
    Vertex(gl, e[1]);
  }
  gl.glEnd();
}

}  // namespace

QSurfaceFormat View3DFormat() {
  QSurfaceFormat f;
  f.setRenderableType(QSurfaceFormat::OpenGL);
  // glBegin, the matrix stacks and line stipple do not exist in a core profile.
  f.setProfile(QSurfaceFormat::CompatibilityProfile);
  f.setVersion(2, 1);
  f.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  f.setRedBufferSize(8);
  f.setGreenBufferSize(8);
  f.setBlueBufferSize(8);
  f.setDepthBufferSize(24);
  return f;
}

CView3D::CView3D(QWidget* parent, const IScene3D* scene, bool engraving)
    : QOpenGLWidget(parent), Cam(new CPaneCamera(*this, scene, engraving)), Scene(scene) {
  // Qt takes the format when it creates the widget's context, so it must be set before the pane is
  // first shown.
  setFormat(View3DFormat());
}

void CView3D::resizeGL(int width, int height) { Cam->Resized(width, height); }

void CView3D::paintGL() {
  // Null when the context cannot offer the 2.1 functions; the drawing is then skipped, but the
  // camera still hears that the paint ended.
  QOpenGLFunctions_2_1* gl = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(context());
  bool whole = true;
  if (gl) {
    FrameClock.start();
    const TViewCamera& cam = Cam->Camera();
    const qreal ratio = devicePixelRatioF();
    // The viewport is in device pixels, while width() is in logical ones: 800 at a ratio of 1.5
    // gives 1200.
    gl->glViewport(0, 0, static_cast<int>(width() * ratio), static_cast<int>(height() * ratio));
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthFunc(GL_LEQUAL);
    const TProjection p = cam.Projection();
    gl->glMatrixMode(GL_PROJECTION);
    gl->glLoadIdentity();
    if (p.Parallel) gl->glOrtho(-p.HalfWidth, p.HalfWidth, -p.HalfHeight, p.HalfHeight, p.Near, p.Far);
    else gl->glFrustum(-p.HalfWidth, p.HalfWidth, -p.HalfHeight, p.HalfHeight, p.Near, p.Far);
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glLoadMatrixd(cam.ModelView().data());
    // The line pass: blended smooth lines that write no depth.
    gl->glEnable(GL_BLEND);
    gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl->glEnable(GL_LINE_SMOOTH);
    gl->glDepthMask(GL_FALSE);
    DrawAxes(*gl);
    whole = DrawScene(*gl);
    // Depth writing must be on again before the next frame, because glClear leaves the depth
    // buffer alone while the mask is off.
    gl->glDepthMask(GL_TRUE);
    gl->glDisable(GL_BLEND);
    const bool moving = Cam->Camera().Dragging() || Cam->Camera().TurnPending();
    // A frame cut short, or drawn while the camera moves, does not tell what a full one costs, so
    // it leaves the last time standing.
    if (whole && !moving) LastFullMs = static_cast<int>(FrameClock.elapsed());
    // The texts and pictures the scene asked for lie over it (the spindle-load legend).
    DrawTexts();
    DrawImages();
  }
  Cam->FramePainted();
}

void CView3D::DrawTexts() {
  if (Texts.empty()) return;
  QPainter p(this);
  p.setFont(QFont("Sans Serif", 9));
  const int step = p.fontMetrics().height();
  // The first line sits at the bottom and later ones go up. With a height of 400, a descent of 3
  // and a step of 14, the baselines are 393, 379 and so on.
  int y = height() - p.fontMetrics().descent() - 4;
  // Two black copies, up right and down left, keep the light green text readable over the path.
  const QColor shadow(Qt::black), text = QColor::fromRgbF(0.6f, 1.0f, 0.6f);
  for (const std::string& line : Texts) {
    const QString t = QString::fromStdString(line);
    p.setPen(shadow);
    p.drawText(4, y - 2, t);
    p.drawText(0, y + 2, t);
    p.setPen(text);
    p.drawText(2, y, t);
    y -= step;
  }
}

const QImage& CView3D::LoadLegend(int ref) {
  // LegendRef starts at -1 and both resolutions at 0, so the first call makes the picture. The
  // returned reference is to the member, which a later call may replace.
  if (ref != LegendRef || logicalDpiX() != LegendDpiX || logicalDpiY() != LegendDpiY) {
    LegendRef = ref;
    LegendDpiX = logicalDpiX();
    LegendDpiY = logicalDpiY();
    // The legend is made with its rows from the bottom up; the painter wants them top down.
    Legend = MakeSpindleLoadLegend(MakeSpindleLoadColors(1.0), ref, LegendDpiX, LegendDpiY)
                 .mirrored(false, true);
  }
  return Legend;
}

void CView3D::DrawImages() {
  if (Images.empty()) return;
  QPainter p(this);
  for (const TSceneImageRequest& r : Images) {
    if (r.Image != ESceneImage::SpindleLoadLegend) continue;
    const QImage& img = LoadLegend(r.Param);
    // r.Y counts up from the bottom edge: in a pane 400 high, a picture 50 high with Y 10 has its
    // top at 340.
    p.drawImage(r.X, height() - r.Y - img.height(), img);
  }
}

bool CView3D::DrawScene(QOpenGLFunctions_2_1& gl) {
  // Cleared before the early return, so that texts and pictures of an earlier scene do not stay on
  // an empty pane.
  Texts.clear();
  Images.clear();
  if (!Scene || !Cam->HasData()) return true;
  TGlScenePainter painter(gl, *Cam, logicalDpiX(), LastFullMs, width());
  const bool whole = Scene->Paint(painter);
  Texts = painter.TextLines();
  Images = painter.ImageRequests();
  return whole;
}

void CView3D::DrawAxes(QOpenGLFunctions_2_1& gl) {
  const TViewCamera& cam = Cam->Camera();
  if (!cam.HasData()) return;
  const TSceneBox box = cam.SceneBox();
  const TAxesScene s = MakeAxesScene(box, true, true, kBoxGrey, box.Origin[2], false);
  // Points become pixels at 72 to the inch, but never less than 1: 96 dpi gives 0.53 and is raised
  // to 1, 288 dpi gives 1.6.
  gl.glLineWidth(static_cast<GLfloat>(std::max(1.0, logicalDpiX() * kThinLinePoints / 72)));
  Color(gl, s.BoxColor);
  Lines(gl, s.BoxEdges);
  if (!s.DottedEdges.empty()) {
    gl.glEnable(GL_LINE_STIPPLE);
    // The pattern's bits alternate, so one pixel is drawn and the next left out.
    gl.glLineStipple(1, 0x5555);
    Lines(gl, s.DottedEdges);
    gl.glDisable(GL_LINE_STIPPLE);
  }
  for (const TAxisArrow& a : s.Arrows) {
    Color(gl, a.Color);
    gl.glBegin(GL_LINES);
    Vertex(gl, a.Tail);
    Vertex(gl, a.Tip);
    gl.glEnd();
    gl.glBegin(GL_TRIANGLE_FAN);
    // The first point of Fin is the one all triangles of the fan share, so the order of the points
    // matters.
    for (const TPoint3& p : a.Fin) Vertex(gl, p);
    gl.glEnd();
  }
}

void CView3D::mousePressEvent(QMouseEvent* e) { Cam->MousePress(*e); }

void CView3D::mouseReleaseEvent(QMouseEvent* e) { Cam->MouseRelease(*e); }

void CView3D::mouseMoveEvent(QMouseEvent* e) { Cam->MouseMove(*e); }

void CView3D::wheelEvent(QWheelEvent* e) { Cam->Wheel(*e); }
