#include "document/work_layers/toolpath_points.h"

#include "document/layers/layer_table.h"
#include "document/seams/toolpath_services.h"

namespace {

constexpr uint8_t kFigureStart = 0;
constexpr uint8_t kLineTo = 1;
constexpr int16_t kSpecialCmd = 0x7fff;

// The point after a command continues the figure unless the command lifts the pen for a move.
uint8_t NextPointType(const TToolpathCmd& c) {
  const bool drawn = c.PenUp >= 0 || c.Dz == kSpecialCmd || (c.Dx == 0 && c.Dy == 0);
  return drawn ? kLineTo : kFigureStart;
}

}  // namespace

void TLayers::FreePathPoints(bool free) {
  PathPoints.clear();
  PathPointTypes.clear();
  if (free) {
    PathPoints.shrink_to_fit();
    PathPointTypes.shrink_to_fit();
  }
}

int LoadGPathPoints() {
  TLayers& t = *gLayers;
  t.FreePathPoints(false);
  IToolpathServices& s = ToolpathServices();
  const int n = s.GetToolpathCmdCount();
  if (n < 2) return 0;
  std::vector<TPointF>& pts = t.PathPoints;
  std::vector<uint8_t>& types = t.PathPointTypes;
  pts.resize(static_cast<size_t>(n));
  types.resize(static_cast<size_t>(n));
  types[0] = kFigureStart;
  types[1] = kLineTo;
  TToolpathCmd c;
  for (int i = 0; i < n; ++i) {
    if (!s.GetToolpathCmd(i, c)) {
      t.FreePathPoints(true);
      return 0;
    }
    pts[static_cast<size_t>(i)] = {static_cast<float>(c.X), -static_cast<float>(c.Y)};
    if (i >= 1 && i < n - 1) types[static_cast<size_t>(i) + 1] = NextPointType(c);
  }
  // A start followed by another start would be a figure of one point: it becomes a line back
  // onto the point before it.
  for (size_t i = 2; i < pts.size(); ++i) {
    if (types[i] == kFigureStart && types[i - 1] == kFigureStart) {
      pts[i - 1] = pts[i - 2];
      types[i - 1] = kLineTo;
    }
  }
  const size_t last = pts.size() - 1;
  if (types[last] == kFigureStart) {
    pts[last] = pts[last - 1];
    types[last] = kLineTo;
  }
  return 1;
}

bool TLayer::GetVecOrigin(TPointF& origin) const {
  IToolpathServices& s = ToolpathServices();
  if (s.GetToolpathCmdCount() > 0 && s.GetToolpathLyr() == Slot) {
    const TGFileAttr a = s.GetToolpathAttr();
    if (IsGFileAttrValid(a)) {
      origin = {static_cast<float>(a.firstPtOfs.x / 16.0),
                static_cast<float>(a.firstPtOfs.y / 16.0)};
      return true;
    }
  }
  origin = {VecX, VecY};
  return false;
}
