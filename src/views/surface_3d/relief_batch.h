#pragma once
// The relief's triangles gathered in a buffer of bounded size and handed to the painter a batch
// at a time: a pass at full detail (tens of millions of triangles) never holds more than one
// buffer, and the pane draws each batch with one call instead of a call per vertex.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "views/surface_3d/relief_mesh.h"

class IScenePainter;

class TReliefBatch final : public IReliefMeshSink {
 public:
  // capacity: triangles a batch holds (at least 1); lineWidthPixels: outlines and lines; wire:
  // every triangle is outlined (the wireframe). Outlines leave out each triangle's first edge:
  // a cell's diagonal and the spokes' rims inside a fan.
  TReliefBatch(IScenePainter& painter, size_t capacity, double lineWidthPixels, bool wire);
  void Triangle(const std::array<TMeshPoint, 3>& v, const TMeshPoint* normal,
                const TMeshColour& colour, bool outline) override;
  void Line(const TMeshPoint& a, const TMeshPoint& b, const TMeshColour& colour) override;
  // Hands over what the buffer still holds.
  void Flush();
  int64_t TrianglesSent() const { return Sent; }

 private:
  IScenePainter& Painter;
  size_t Capacity;
  double LineWidth;
  bool Wire;
  std::vector<float> Xyz, Rgb, Normals;
  size_t Held = 0;  // triangles in the buffer
  bool Lit = false, Outline = false;
  int64_t Sent = 0;
};
