/*
 * Turns a scene box into line pairs and arrow shapes for a pane to draw. MakeAxesScene adds the
 * box's rectangles and uprights when there is data. With axes on, it then builds an arrow shape
 * pointing up Z and turns copies of it onto the other axes.
 */
#include "views/gl/axes_geometry.h"

#include <cmath>

namespace {

// The box's diagonal divided by this is the arrows' unit.
constexpr double kArrowUnitsPerDiagonal = 150.0;
constexpr double kZeroPlaneGap = 0.1;

void AddRectangle(std::vector<std::array<TPoint3, 2>>& edges, const TSceneBox& box, double z) {
  const double x0 = box.Origin[0], y0 = box.Origin[1];
  const double x1 = x0 + box.Size[0], y1 = y0 + box.Size[1];
  const TPoint3 c[4] = {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
  for (size_t i = 0; i < 4; ++i) edges.push_back({c[i], c[(i + 1) % 4]});
}

// An arrow along +Z of the unit u, turned by the map and moved to the origin.
template <typename TTurn>
TAxisArrow MakeArrow(TRgba color, double u, const TPoint3& at, TTurn turn) {
  // Turning comes before shifting, so the arrow pivots on its own foot and not about the scene's
  // zero point.
  auto place = [&](TPoint3 p) {
    const TPoint3 q = turn(p);
    return TPoint3{q[0] + at[0], q[1] + at[1], q[2] + at[2]};
  };
  TAxisArrow a;
  a.Color = color;
  a.Tail = place({0, 0, 0});
  a.Tip = place({0, 0, 12 * u});
  a.Fin = {a.Tip, place({1.8 * u, 0, 7 * u}), place({0.8 * u, 0, 8 * u}), place({0, 0, 8 * u})};
  return a;
}

}  // namespace

TAxesScene MakeAxesScene(const TSceneBox& box, bool hasData, bool axes, float grey, double z,
                         bool dottedZero) {
  TAxesScene s;
  s.BoxColor = {grey, grey, grey, 0.6f};
  if (hasData) {
    const double bottom = box.Origin[2], top = box.Origin[2] + box.Size[2];
    AddRectangle(s.BoxEdges, box, bottom);
    // In a flat box the top would fall on the bottom and the uprights would have no length, so one
    // rectangle is enough.
    if (box.Size[2] != 0) {
      AddRectangle(s.BoxEdges, box, top);
      const double x0 = box.Origin[0], y0 = box.Origin[1];
      const double x1 = x0 + box.Size[0], y1 = y0 + box.Size[1];
      for (const auto& [x, y] : {std::array{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}})
        s.BoxEdges.push_back({TPoint3{x, y, bottom}, TPoint3{x, y, top}});
    }
    // Only the distance from Z 0 counts, not the side: a box from 2 to 10 gets the dotted
    // rectangle below it too.
    if (dottedZero && std::fabs(bottom) > kZeroPlaneGap && std::fabs(top) > kZeroPlaneGap)
      AddRectangle(s.DottedEdges, box, 0.0);
  }
  if (!axes) return s;
  const double diagonal = std::sqrt(box.Size[0] * box.Size[0] + box.Size[1] * box.Size[1] +
                                    box.Size[2] * box.Size[2]);
  // A box of 100 x 100 x 50 has the diagonal 150, so u is 1 and each arrow is 12 long; the arrows
  // grow with the scene.
  const double u = diagonal / kArrowUnitsPerDiagonal;
  const TPoint3 at{box.Origin[0], box.Origin[1], z};
  const TRgba green{0, 0.75f, 0, 0.8f}, red{0.75f, 0, 0, 0.8f}, blue{0, 0.2f, 0.75f, 0.8f};
  s.Arrows.push_back(MakeArrow(green, u, at, [](TPoint3 p) { return p; }));
  // The same arrow turned a right angle about Z, so that its fins cross.
  s.Arrows.push_back(MakeArrow(green, u, at, [](TPoint3 p) { return TPoint3{-p[1], p[0], p[2]}; }));
  // +Z turned onto +Y, and onto +X.
  s.Arrows.push_back(MakeArrow(red, u, at, [](TPoint3 p) { return TPoint3{p[0], p[2], -p[1]}; }));
  s.Arrows.push_back(MakeArrow(blue, u, at, [](TPoint3 p) { return TPoint3{p[2], p[1], -p[0]}; }));
  return s;
}
