/*
 * Converts machine positions to view pixels and builds the shapes and repaint areas that follow
 * from them. MachinePosToView and WorkRowToViewY pick one of three conversions by the map's Space,
 * and GetToolMarkerRect and GetWorkBandRect build their rectangles on those results.
 * ToolMarkerShape works apart from the map: it takes a point already in view pixels. Nothing is
 * kept between calls, so results agree only when the same TMarkerMap values are passed.
 */
#include "views/render/tool_marker.h"

#include <algorithm>
#include <cmath>

#include "common/math/rounding.h"

namespace {

constexpr double kMmPerInch = 25.4;
// The marker's half side, mm; its polygons are drawn in 24ths of it.
constexpr double kMarkerMm = 4.0;
constexpr double kShapeUnits = 24.0;
// Below this many arcs a row a cylinder maps every row to 0.
constexpr double kMinCylArcs = 0.0001;

// The relief view's half cell: a cell is drawn zoom / 100 pixels wide.
int ReliefHalfCell(int zoom) { return zoom > 100 ? RoundToInt(zoom / 200.0) : 0; }

// On a flat table the 64-bit product keeps large positions from overflowing, and the division
// truncates: y 100 with StepY 320 and CpStep 800 gives row 40. CpStep must be positive here; both
// callers check it first.
int32_t LayerPictureY(const TMarkerMap& m, int32_t y) {
  if (m.CylArcsPerPixel != 0)
    return std::fabs(m.CylArcsPerPixel) <= kMinCylArcs ? 0 : RoundToInt(y / m.CylArcsPerPixel);
  return ClampToInt(int64_t{y} * m.StepY / m.CpStep);
}

// The position becomes a grid cell first and pixels second. With step 320, pos 100 and a 0.5 mm
// grid the cell is 32000 / 8000 = 4; with origin 1, zoom 200 and cell factor 1 that gives 3 * 200
// / 100 = 6, plus a half cell of 1, so 7.
int32_t ReliefToView(const TMarkerMap& m, int32_t pos, int32_t step, int32_t origin) {
  if (m.ReliefStepMm <= 0) return 0;
  const int32_t cell = RoundToInt(static_cast<double>(step) * pos / (m.ReliefStepMm * 16000.0));
  const int64_t per = int64_t{std::max(1, m.Cell)} * 100;
  return ClampToInt((int64_t{cell} - origin) * m.Zoom / per + ReliefHalfCell(m.Zoom));
}

int32_t LayoutToView(const TMarkerMap& m, int axis, int32_t steps) {
  const int32_t step = axis == 0 ? m.StepX : m.StepY;
  const int32_t scroll = axis == 0 ? m.ScrollX : m.ScrollY;
  return m.Mapping.ToView(axis, int64_t{steps} * step) - scroll;
}

// Turns the points by the direction's cosine and sine, then scales them about pos. Rounding
// happens twice, in shape units and again in pixels: at 96 dpi the scale is about 0.63, so a tip
// at 12 units lands 8 pixels from pos.
std::array<TViewPoint, 4> Place(TViewPoint pos, const double (&pts)[4][2], double c, double s,
                                double scale) {
  std::array<TViewPoint, 4> out{};
  for (int i = 0; i < 4; ++i) {
    const int x = RoundToInt(pts[i][0] * c - pts[i][1] * s);
    const int y = RoundToInt(pts[i][0] * s + pts[i][1] * c);
    out[static_cast<size_t>(i)] = {pos.x + RoundToInt(x * scale), pos.y + RoundToInt(y * scale)};
  }
  return out;
}

}  // namespace

TViewPoint MachinePosToView(const TMarkerMap& m, int32_t x, int32_t y) {
  if (m.Space == TMarkerSpace::Relief)
    return {ReliefToView(m, x, m.StepX, m.OriginX), ReliefToView(m, y, m.StepY, m.OriginY)};
  x += m.OfsX;
  y += m.OfsY;
  if (m.Space == TMarkerSpace::Layout) return {LayoutToView(m, 0, x), LayoutToView(m, 1, y)};
  // CpStep divides below, so a layer without a pixel step yields the view's origin.
  if (m.CpStep <= 0) return {0, 0};
  const int32_t px = ClampToInt(int64_t{x} * m.StepX / m.CpStep);
  return {ImageToClient(m.Pic, 0, px), ImageToClient(m.Pic, 1, LayerPictureY(m, y))};
}

int32_t WorkRowToViewY(const TMarkerMap& m, int32_t row) {
  if (m.Space == TMarkerSpace::Relief) return ReliefToView(m, row, m.StepY, m.OriginY);
  row += m.OfsY;
  if (m.Space == TMarkerSpace::Layout) return LayoutToView(m, 1, row);
  if (m.CpStep <= 0) return 0;
  return ImageToClient(m.Pic, 1, LayerPictureY(m, row));
}

int ToolMarkerHalf(int dpiX) { return RoundToInt(dpiX * kMarkerMm / kMmPerInch); }

TRect GetToolMarkerRect(const TMarkerMap& m, int32_t x, int32_t y) {
  TViewPoint p = MachinePosToView(m, x, y);
  // MachinePosToView has already added one half cell in the relief view; this adds a second, 2
  // pixels at zoom 400.
  if (m.Space == TMarkerSpace::Relief) {
    const int half = ReliefHalfCell(m.Zoom);
    p.x += half;
    p.y += half;
  }
  const int h = ToolMarkerHalf(m.DpiX);
  return {p.x - h, p.y - h, p.x + h, p.y + h};
}

TRect GetWorkBandRect(const TMarkerMap& m, int32_t rowA, int32_t rowB, int clientWidth,
                      int clientHeight) {
  int32_t a = WorkRowToViewY(m, rowA);
  int32_t b = WorkRowToViewY(m, rowB);
  // Sorted after the conversion, so the order of the two rows does not matter to the clipping
  // below.
  if (a > b) std::swap(a, b);
  // The rows' own height below the lower one: one picture row at the zoom, at least a pixel.
  const int32_t rowHeight =
      m.Space == TMarkerSpace::Layer ? std::max(1, m.Pic.Zoom / (100 * std::max(1, m.Pic.Cell))) : 1;
  TRect r{0, std::max(0, a), clientWidth, std::min(clientHeight, b + rowHeight)};
  if (r.top >= r.bottom) return {};
  return r;
}

TMarkerShape ToolMarkerShape(TViewPoint pos, uint32_t flags, double dx, double dy, int32_t stepX,
                             int32_t stepY, int dpiX) {
  double dirX = 0, dirY = 0;
  bool arrow = true;
  // The first matching bit wins, so 0x2 together with 0x8 points along +x. These bits force an
  // arrow; without them MARKER_ARROW must ask for one.
  if (flags & 0x2)
    dirX = 1;
  else if (flags & 0x1)
    dirX = -1;
  else if (flags & 0x8)
    dirY = 1;
  else if (flags & 0x4)
    dirY = -1;
  else {
    arrow = (flags & MARKER_ARROW) != 0;
    // Weighting by the step lengths gives the true angle when the axes differ: dx = dy = 1 with
    // steps 320 and 160 points about 27 degrees off the x axis.
    dirX = dx * stepX;
    dirY = dy * stepY;
  }
  const double len = std::hypot(dirX, dirY);
  TMarkerShape shape;
  // A zero direction has no angle and would divide by zero below, so it falls back to the diamond.
  shape.Arrow = arrow && len > 0;
  const double scale = dpiX * kMarkerMm / kMmPerInch / kShapeUnits;
  static const double kArrowIn[4][2] = {{10, 0}, {-10, -10}, {-6, 0}, {-10, 10}};
  static const double kArrowOut[4][2] = {{12, 0}, {-12, -12}, {-8, 0}, {-12, 12}};
  static const double kDiamondIn[4][2] = {{10, 0}, {0, -10}, {-10, 0}, {0, 10}};
  static const double kDiamondOut[4][2] = {{12, 0}, {0, -12}, {-12, 0}, {0, 12}};
  if (shape.Arrow) {
    const double c = dirX / len, s = dirY / len;
    shape.Inner = Place(pos, kArrowIn, c, s, scale);
    shape.Outer = Place(pos, kArrowOut, c, s, scale);
  } else {
    shape.Inner = Place(pos, kDiamondIn, 1, 0, scale);
    shape.Outer = Place(pos, kDiamondOut, 1, 0, scale);
  }
  return shape;
}
