/*
 * Gathers triangles in arrays sized once and sends them to the painter when they are full, when
 * the drawing mode changes or on Flush. Destruction sends nothing, so Flush must follow the last
 * triangle. Line bypasses the buffer and can reach the painter before triangles added earlier.
 */
#include "views/surface_3d/relief_batch.h"

#include <algorithm>

#include "views/gl/scene_painter.h"

TReliefBatch::TReliefBatch(IScenePainter& painter, size_t capacity, double lineWidthPixels,
                           bool wire)
    : Painter(painter), Capacity(std::max<size_t>(capacity, 1)), LineWidth(lineWidthPixels),
      Wire(wire) {
  // Nine floats a triangle: three vertices of three values.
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
  // With two triangles held, the third starts at float 18.
  const size_t k = Held * 9;
  float* xyz = Xyz.data() + k;
  float* rgb = Rgb.data() + k;
  for (size_t j = 0; j < 3; ++j)
    for (size_t i = 0; i < 3; ++i) {
      xyz[j * 3 + i] = static_cast<float>(v[j][i]);
      rgb[j * 3 + i] = colour[i];
    }
  if (lit) {
    // All three vertices get the same normal, so each triangle is lit as a flat face.
    const float n[3] = {static_cast<float>((*normal)[0]), static_cast<float>((*normal)[1]),
                        static_cast<float>((*normal)[2])};
    float* out = Normals.data() + k;
    for (size_t j = 0; j < 3; ++j)
      for (size_t i = 0; i < 3; ++i) out[j * 3 + i] = n[i];
  }
  // Flushing as soon as the buffer is full leaves room for the next triangle.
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
  // The painter gets pointers into buffers that later triangles overwrite.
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
