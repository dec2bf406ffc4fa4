/*
 * Draws a scan grid as two families of line strips, rows first and then columns, using one
 * short-lived helper per line whose destructor ends a strip still open. Clicks are polled only
 * before each family, so a family once started is drawn whole.
 */
#include "views/toolpath_3d/scan_mesh.h"

#include "surface/grid/scan_grid.h"
#include "views/gl/scene_painter.h"
#include "views/toolpath_3d/path_colors.h"

namespace {

constexpr double kMeshLinePt = 0.4;

// One line of the mesh through count points, breaking the strip at points outside the grid.
class TMeshLine {
 public:
  explicit TMeshLine(IScenePainter& painter) : P(painter) {}
  ~TMeshLine() { Break(); }
  void Point(const TScanPoint& pt, double x, double y) {
    if (pt.State == SGP_OUTSIDE) {
      Break();
      return;
    }
    // The strip opens at the first point inside the grid, so a line wholly outside it issues no
    // Begin, and after a gap a new strip starts with its own width and colour.
    if (!Open) {
      P.Begin(EScenePrim::LineStrip, P.Px(kMeshLinePt), 0);
      P.Color(kMeshColor);
      Open = true;
    }
    const int32_t z = TScanGrid::LoadZ(pt);
    P.Vertex(x, y, z == SG_NO_Z ? 0.0 : z / 1000.0);
  }
  void Break() {
    if (Open) P.End();
    Open = false;
  }

 private:
  IScenePainter& P;
  bool Open = false;
};

}  // namespace

bool PaintScanMesh(IScenePainter& p, const TScanGrid& g, const TRect& rect) {
  if (!g.IsOpen() || g.nx <= 0 || g.ny <= 0) return true;
  const double step = g.sg_mkm;
  // The stored row shown as the row'th from the rectangle's top.
  auto stored = [&](int row) { return g.IsEngrave ? g.ny - 1 - row : row; };
  auto x = [&](int col) { return (col * step + rect.left) / 1000.0; };
  // Y follows the displayed row, not the stored one: reversing the grid changes which heights are
  // read, not where the mesh lies.
  auto y = [&](int row) { return (row * step + rect.top) / 1000.0; };
  if (p.ClickPending()) return false;
  for (int row = 0; row < g.ny; ++row) {
    TMeshLine line(p);
    for (int col = 0; col < g.nx; ++col) line.Point(*g.Point(col, stored(row)), x(col), y(row));
  }
  if (p.ClickPending()) return false;
  for (int col = 0; col < g.nx; ++col) {
    TMeshLine line(p);
    for (int row = 0; row < g.ny; ++row) line.Point(*g.Point(col, stored(row)), x(col), y(row));
  }
  return true;
}
