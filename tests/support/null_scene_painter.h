#pragma once
// A painter that draws nothing, for tests and benchmarks that count or time what a scene sends:
// they override what they look at and leave the rest silent.

#include "views/gl/scene_painter.h"

class TNullScenePainter : public IScenePainter {
 public:
  void Begin(EScenePrim, double, uint16_t) override {}
  double Px(double points) const override { return points; }
  void Color(const TRgba&) override {}
  void Vertex(double, double, double) override {}
  void End() override {}
  void Triangles(const TSceneTriangles&) override {}
  void SetOffset(double, double, double) override {}
  void Text(const std::string&) override {}
  void Image(ESceneImage, int, int, int) override {}
  int PaneWidth() const override { return 1000; }
  bool Moving() const override { return false; }
  int LastFullFrameMs() const override { return 0; }
  bool ClickPending() const override { return false; }
};
