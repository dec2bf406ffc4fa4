#pragma once
// What a scene draws its own content through: primitives of coloured vertices in millimetres,
// with line widths and point sizes in pixels and a line stipple. The OpenGL pane implements it;
// tests record what a scene sends. It also tells the scene whether the camera is being dragged,
// how long the last full frame took and whether a click wants a long pass ended.

#include <cstddef>
#include <cstdint>
#include <string>

#include "views/gl/axes_geometry.h"

enum class EScenePrim { LineStrip, QuadStrip, TriangleFan, Points };

// Triangles drawn in one call: three vertices each, per vertex x, y, z in millimetres and r, g, b
// (0..1), with a normal per vertex when lit (shaded by the pane's light; unlit ones take their
// colours as they are). Outline triangles show their edges only, lines of the width given;
// with HideFirstEdges the edge from each triangle's first to its second vertex is left out, so
// that two triangles sharing that edge show as the quadrilateral they make.
struct TSceneTriangles {
  const float* Xyz = nullptr;
  const float* Rgb = nullptr;
  const float* Normals = nullptr;  // null: unlit
  size_t Vertices = 0;
  bool Outline = false;
  bool HideFirstEdges = false;
  double LineWidthPixels = 1.0;
};

// The pictures a pane keeps to draw over its scene.
enum class ESceneImage {
  // The spindle-load legend; its parameter is the top of the scale in percent of the base load.
  SpindleLoadLegend,
};

class IScenePainter {
 public:
  virtual ~IScenePainter() = default;
  // Starts a primitive; stipple 0 draws solid lines.
  virtual void Begin(EScenePrim prim, double sizePixels, uint16_t stipple) = 0;
  // Typographic points (1/72 inch) in the pane's pixels.
  virtual double Px(double points) const = 0;
  virtual void Color(const TRgba& c) = 0;
  virtual void Vertex(double x, double y, double z) = 0;
  // count vertices as x, y, z triples of micrometres, as Vertex would take them one by one in
  // millimetres. Long paths hand their vertices on so, a batch at a time.
  virtual void VerticesMkm(const int32_t* xyz, size_t count) {
    for (size_t i = 0; i < count; ++i)
      Vertex(xyz[3 * i] / 1000.0, xyz[3 * i + 1] / 1000.0, xyz[3 * i + 2] / 1000.0);
  }
  virtual void End() = 0;
  // A batch of triangles; a solid lit batch hides what lies behind it.
  virtual void Triangles(const TSceneTriangles& batch) = 0;
  // Added to every vertex that follows, until set again.
  virtual void SetOffset(double x, double y, double z) = 0;
  // A line of text over the scene, each one above the one before, from the bottom left.
  virtual void Text(const std::string& line) = 0;
  // A picture over the scene with its bottom left corner at x, y pixels from the pane's bottom
  // left.
  virtual void Image(ESceneImage image, int param, int x, int y) = 0;
  // The pane's width in pixels.
  virtual int PaneWidth() const = 0;
  // The camera is being dragged or turned.
  virtual bool Moving() const = 0;
  // Milliseconds the last full frame took to draw.
  virtual int LastFullFrameMs() const = 0;
  // A left or right press came in outside a drag.
  virtual bool ClickPending() const = 0;
};
