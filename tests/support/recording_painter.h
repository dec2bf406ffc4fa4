/*
 * Turns a stream of painter calls into plain vectors that a test reads afterwards. Begin opens a
 * new primitive and Vertex adds to the latest one, so a Begin must come before the first Vertex.
 * Colour and offset persist across primitives until they are set again.
 */
#pragma once
// A scene painter that records what a scene sends, for tests of scenes without a window.

#include <string>
#include <utility>
#include <vector>

#include "views/gl/scene_painter.h"

// A position with the offset already added, and the colour current at that call.
struct TRecordedVertex {
  double X = 0, Y = 0, Z = 0;
  TRgba Color;
};

// A batch of triangles as the painter received it.
struct TRecordedBatch {
  std::vector<float> Xyz, Rgb, Normals;  // Normals empty when unlit
  bool Outline = false;
  bool HideFirstEdges = false;
  double LineWidth = 0;
};

struct TRecordedImage {
  ESceneImage Image = ESceneImage::SpindleLoadLegend;
  int Param = 0, X = 0, Y = 0;
};

struct TRecordedPrim {
  EScenePrim Prim = EScenePrim::LineStrip;
  double Size = 0;
  uint16_t Stipple = 0;
  std::vector<TRecordedVertex> Vertices;
};

// The public scalars are set by the test and returned by the queries a scene makes; the vectors
// fill in call order and are never cleared here.
class TRecordingPainter final : public IScenePainter {
 public:
  void Begin(EScenePrim prim, double sizePixels, uint16_t stipple) override {
    Prims.push_back({prim, sizePixels, stipple, {}});
  }
  double Px(double points) const override { return points * PointPx; }
  void Color(const TRgba& c) override { Cur = c; }
  void Vertex(double x, double y, double z) override {
    // Adding the offset now means that a later SetOffset leaves recorded vertices alone: x = 2
    // under an offset of 10 stays 12.
    Prims.back().Vertices.push_back({x + Off[0], y + Off[1], z + Off[2], Cur});
  }
  void End() override {}
  void Triangles(const TSceneTriangles& b) override {
    TRecordedBatch r;
    // The arrays are copied, so the record does not depend on the caller's buffers. Each vertex
    // takes three floats, and the offset is not added to them.
    r.Xyz.assign(b.Xyz, b.Xyz + b.Vertices * 3);
    r.Rgb.assign(b.Rgb, b.Rgb + b.Vertices * 3);
    if (b.Normals) r.Normals.assign(b.Normals, b.Normals + b.Vertices * 3);
    r.Outline = b.Outline;
    r.HideFirstEdges = b.HideFirstEdges;
    r.LineWidth = b.LineWidthPixels;
    Batches.push_back(std::move(r));
  }
  void SetOffset(double x, double y, double z) override {
    Off[0] = x;
    Off[1] = y;
    Off[2] = z;
  }
  void Text(const std::string& line) override { Texts.push_back(line); }
  void Image(ESceneImage image, int param, int x, int y) override {
    Images.push_back({image, param, x, y});
  }
  int PaneWidth() const override { return Width; }
  bool Moving() const override { return IsMoving; }
  int LastFullFrameMs() const override { return FullMs; }
  bool ClickPending() const override { return Click; }

  std::vector<TRecordedPrim> Prims;
  std::vector<TRecordedBatch> Batches;
  std::vector<std::string> Texts;
  std::vector<TRecordedImage> Images;
  int Width = 640;
  // Pixels per point.
  double PointPx = 1;
  bool IsMoving = false;
  int FullMs = 0;
  bool Click = false;

 private:
  TRgba Cur;
  double Off[3] = {};
};
