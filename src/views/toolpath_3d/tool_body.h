#pragma once
// The tool's wireframe body as it stands on its tip at the origin and grows along +Z: a chain
// of rings (every odd ring from the tip drawn at 96 % radius) that neighbouring bands join, a
// disc under a flat tip and a loop around the top of the shank.

#include <vector>

// Tool3D_Type values.
enum : int { TOOL3D_NONE = 0, TOOL3D_CONE_BALL = 1, TOOL3D_CONE = 2, TOOL3D_CYL_BALL = 3,
             TOOL3D_CYL = 4 };

// The shape as the options hold it: micrometres and 1/100 degree.
struct TToolShape {
  int Type = TOOL3D_CONE_BALL;
  int D = 6000, RTip = 250, R = 1000, HCyl = 20000, HShank = 2000, Phi = 600;
};

TToolShape ToolShapeFromOptions();

struct TToolRing {
  double Radius = 0, Z = 0;  // mm
};

struct TToolBody {
  std::vector<TToolRing> Rings;  // from the tip upward
  double DiscRadius = 0;         // the disc at Z 0, 0 for none
  double TopLoopRadius = 0;      // the loop at the top of the shank, 0 for none
  double Height = 0;             // tip part, cylinder and shank, mm
};

// Segments of every ring.
constexpr int kToolRingSegments = 32;

// No body (no rings, height 0) for type 0 or while engraving.
TToolBody MakeToolBody(const TToolShape& shape, bool engraving);
