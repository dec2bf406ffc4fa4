#pragma once
// A scene painter over the fixed pipeline of the pane's compatibility-profile context.

#include <string>
#include <vector>

#include "views/gl/scene_painter.h"

class CPaneCamera;
class QOpenGLFunctions_2_1;

// A picture the scene asked for, drawn over it once the scene is done.
struct TSceneImageRequest {
  ESceneImage Image = ESceneImage::SpindleLoadLegend;
  int Param = 0, X = 0, Y = 0;
};

class TGlScenePainter final : public IScenePainter {
 public:
  TGlScenePainter(QOpenGLFunctions_2_1& gl, const CPaneCamera& cam, double dpi, int lastFullMs,
                  int paneWidth);
  void Begin(EScenePrim prim, double sizePixels, uint16_t stipple) override;
  double Px(double points) const override { return points * Dpi / 72; }
  void Color(const TRgba& c) override;
  void Vertex(double x, double y, double z) override;
  void VerticesMkm(const int32_t* xyz, size_t count) override;
  void End() override;
  void Triangles(const TSceneTriangles& batch) override;
  void SetOffset(double x, double y, double z) override;
  bool Moving() const override;
  int LastFullFrameMs() const override { return LastFullMs; }
  bool ClickPending() const override;
  void Text(const std::string& line) override { Texts.push_back(line); }
  void Image(ESceneImage image, int param, int x, int y) override {
    Images.push_back({image, param, x, y});
  }
  int PaneWidth() const override { return Width; }
  // The text lines the scene sent, for the pane to draw over it.
  const std::vector<std::string>& TextLines() const { return Texts; }
  // The pictures the scene asked for.
  const std::vector<TSceneImageRequest>& ImageRequests() const { return Images; }

 private:
  // Light 0 and the materials of lit batches, once a frame.
  void PlaceLight();

  QOpenGLFunctions_2_1& Gl;
  const CPaneCamera& Cam;
  double Dpi;
  int LastFullMs;
  int Width;
  double Offset[3] = {};
  bool Stippled = false;
  bool Smooth = false;
  bool LightPlaced = false;
  // Per vertex of outlined triangles: the first edge of each hidden.
  std::vector<unsigned char> EdgeFlags;
  std::vector<std::string> Texts;
  std::vector<TSceneImageRequest> Images;
};
