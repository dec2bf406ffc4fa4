/*
 * Fits the workpiece, or the contour field, into the client area and converts between work units,
 * view pixels and picture pixels with the result. CalcViewMapping must run first: it sets the
 * edges, work origin and scales that the conversion methods read. Until then the default scale of
 * 0 makes ToWork return the work origin. Here axis 0 picks Left, WorkOrgX and LayerOfsX, and axis
 * 1 their Y partners.
 */
#include "views/mapping/view_mapping.h"

#include <algorithm>
#include <cmath>

#include "common/math/rounding.h"

TViewMapping gViewMapping;

namespace {

int Edge(const TViewMapping& m, int axis) { return axis == 0 ? m.Left : m.Top; }
int WorkOrg(const TViewMapping& m, int axis) { return axis == 0 ? m.WorkOrgX : m.WorkOrgY; }

// Integer division cuts toward zero, so the remainder left of or above the edge is negative and
// never rounds up. An offset of 2400 units gives q 1, r 800 and so 3200; an offset of -1500 gives
// 0.
int SnapAxis(const TViewMapping& m, int axis, int pixel) {
  const int value = m.Scale > 0 ? RoundToInt((pixel - Edge(m, axis)) / m.Scale) : 0;
  const int q = value / PLACEMENT_GRID;
  const int r = value % PLACEMENT_GRID;
  return (r >= PLACEMENT_GRID / 2 ? q + 1 : q) * PLACEMENT_GRID + WorkOrg(m, axis);
}

}  // namespace

// The origin is subtracted in 64 bits, so coordinates far outside the field don't overflow before
// the scaling.
int TViewMapping::ToView(int axis, int64_t work) const {
  return Edge(*this, axis) + RoundToInt(static_cast<double>(work - WorkOrg(*this, axis)) * Scale);
}

int TViewMapping::ToWork(int axis, int pixel) const {
  if (Scale <= 0) return WorkOrg(*this, axis);
  return WorkOrg(*this, axis) + RoundToInt((pixel - Edge(*this, axis)) / Scale);
}

int TViewMapping::WorkToViewCoord(int axis, int pixel) const {
  const double ofs = axis == 0 ? LayerOfsX : LayerOfsY;
  return Edge(*this, axis) + RoundToInt(pixel * PicScale + ofs);
}

void TViewMapping::SnapViewPtToGrid(TViewPoint& pt) const {
  pt.x = SnapAxis(*this, 0, pt.x);
  pt.y = SnapAxis(*this, 1, pt.y);
}

// The sizes are given in points, 72 to the inch: at 96 dpi the margins come to 32, 16, 3 and 3
// pixels.
TViewMargins MakeViewMargins(int dpiX, int dpiY) {
  TViewMargins m;
  m.Left = std::max(2, RoundToInt(dpiX * 24.0 / 72));
  m.Top = std::max(2, RoundToInt(dpiY * 12.0 / 72));
  m.Right = std::max(2, RoundToInt(dpiY * 2.0 / 72));
  m.Bottom = m.Right;
  return m;
}

void CalcViewMapping(TViewMapping& m, const TMappingInput& in) {
  const unsigned zoom = in.Fit ? 100 : in.LayoutZoom;
  const double w = static_cast<double>(in.ContourField ? CONTOUR_FIELD : in.WorkpieceWidth);
  const double h = static_cast<double>(in.ContourField ? CONTOUR_FIELD : in.WorkpieceHeight);
  m.WorkOrgX = m.WorkOrgY = in.ContourField ? CONTOUR_FIELD_ORIGIN : 0;

  TRect r = in.Client;
  if (in.Fit) {
    r.bottom += in.HScrollHeight;
    r.right += in.VScrollWidth;
  }
  r.left += in.Margins.Left + 1;
  r.top += in.Margins.Top + 1;
  if (zoom >= 100) {
    r.right -= in.Margins.Right;
    r.bottom -= in.Margins.Bottom;
  }
  // A window smaller than its margins would turn the rectangle inside out and make the fit
  // negative; this leaves it empty instead.
  r.right = std::max(r.right, r.left);
  r.bottom = std::max(r.bottom, r.top);

  // A workpiece without a size fits nothing: the scale stays 0 and the field one pixel.
  const double fit = w > 0 && h > 0 ? std::min((r.bottom - r.top) / h, (r.right - r.left) / w) : 0;
  const double scale = zoom == 100 ? fit : zoom / 100.0 * fit;
  // Above 100 percent the visible field is cut to the window, so Right can lie before FieldEndX,
  // which keeps the full scaled width. The inner max keeps the clamp's bounds in order when the
  // window is empty.
  const int shownW = std::clamp(RoundToInt(scale * w), 1, std::max(1, r.right - r.left));
  const int shownH = std::clamp(RoundToInt(scale * h), 1, std::max(1, r.bottom - r.top));
  // True only below 100 percent: half the space saved against the fitted size goes before the
  // field. With a fit of 0.01, zoom 50 and a width of 100000, the 500 pixels saved move the left
  // edge by 250.
  if (fit > scale) {
    r.left += RoundToInt((fit - scale) * w) / 2;
    r.top += RoundToInt((fit - scale) * h) / 2;
  }
  m.Left = r.left;
  m.Top = r.top;
  m.Right = r.left + shownW;
  m.Bottom = r.top + shownH;
  gViewMapping.Left = m.Left;
  gViewMapping.Top = m.Top;
  m.Scale = scale;
  m.FieldOrgX = in.Margins.Left + 1;
  m.FieldOrgY = in.Margins.Top + 1;
  m.FieldEndX = m.FieldOrgX + RoundToInt(scale * w);
  m.FieldEndY = m.FieldOrgY + RoundToInt(scale * h);
  m.PicScale = scale * in.LayerStep;
  m.LayerOfsX = in.LayerX * scale;
  m.LayerOfsY = in.LayerY * scale;
}
