#include "views/surface_3d/relief_batch.h"

#include <algorithm>

#include "views/gl/scene_painter.h"

TReliefBatch::TReliefBatch(IScenePainter& painter, size_t capacity, double lineWidthPixels,
                           bool wire)
    : Painter(painter), Capacity(std::max<size_t>(capacity, 1)), LineWidth(lineWidthPixels),
      Wire(wire) {
  Xyz.resize(Capacity * 9);
  Rgb.resize(Capacity * 9);
  Normals.resize(Capacity * 9);
}

void TReliefBatch::Triangle(const std::array<TMeshPoint, 3>& v, const TMeshPoint* normal,
                            const TMeshColour& colour, bool outlineCell) {
  const bool lit = normal != nullptr;
  const bool outline = outlineCell || Wire;
  // A batch is drawn in one way: lit or not, solid or outlined.
  if (Held > 0 && (lit != Lit || outline != Outline)) Flush();
  Lit = lit;
  Outline = outline;
  size_t k = Held * 9;
  for (const TMeshPoint& p : v) {
    for (int i = 0; i < 3; ++i) {
      Xyz[k + i] = static_cast<float>(p[i]);
      Rgb[k + i] = colour[i];
      Normals[k + i] = lit ? static_cast<float>((*normal)[i]) : 0.0f;
    }
    k += 3;
  }
  if (++Held == Capacity) Flush();
}

void TReliefBatch::Line(const TMeshPoint& a, const TMeshPoint& b, const TMeshColour& colour) {
  Painter.Begin(EScenePrim::LineStrip, LineWidth, 0);
  Painter.Color({colour[0], colour[1], colour[2], 1.0f});
  Painter.Vertex(a[0], a[1], a[2]);
  Painter.Vertex(b[0], b[1], b[2]);
  Painter.End();
}

void TReliefBatch::Flush() {
  if (Held == 0) return;
  TSceneTriangles b;
  b.Xyz = Xyz.data();
  b.Rgb = Rgb.data();
  b.Normals = Lit ? Normals.data() : nullptr;
  b.Vertices = Held * 3;
  b.Outline = Outline;
  b.HideFirstEdges = Outline;
  b.LineWidthPixels = LineWidth;
  Painter.Triangles(b);
  Sent += static_cast<int64_t>(Held);
  Held = 0;
}
