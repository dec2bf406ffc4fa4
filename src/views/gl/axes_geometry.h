#pragma once
// The scene box and the axis arrows a 3D pane draws under its scene, as plain geometry: the
// box's edges, and an arrow from the box's corner along each axis (green up Z, red along Y,
// blue along X).

#include <array>
#include <vector>

#include "views/gl/scene_3d.h"

using TPoint3 = std::array<double, 3>;

struct TRgba {
  float R = 0, G = 0, B = 0, A = 1;
};

struct TAxisArrow {
  TRgba Color;
  TPoint3 Tail, Tip;
  // The fin beside the tip, a fan of triangles from the tip.
  std::vector<TPoint3> Fin;
};

struct TAxesScene {
  // The box's edges as pairs of points; the dotted ones mark the plane Z 0.
  std::vector<std::array<TPoint3, 2>> BoxEdges;
  std::vector<std::array<TPoint3, 2>> DottedEdges;
  TRgba BoxColor;
  std::vector<TAxisArrow> Arrows;
};

// The box (with data) in the grey level, the arrows (with axes on) at the box's origin raised
// to z; with dottedZero, the plane Z 0 dotted when the box's bottom and top both lie away from it.
TAxesScene MakeAxesScene(const TSceneBox& box, bool hasData, bool axes, float grey, double z,
                         bool dottedZero);
