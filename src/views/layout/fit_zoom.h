#pragma once
// The zooms the fitting commands choose: "Zoom to fit" and "Zoom to work region" fit a
// rectangle into the 2D view (the layout view's through its fitted mapping, the layer view's
// in picture pixels), "Optimal zoom" takes the combined method's cell factor or the stone
// preview's zoom, and scrolling to a place moves only along an axis the content overflows.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "common/math/rect.h"
#include "views/mapping/view_mapping.h"
#include "views/mapping/view_point.h"

// A rectangle in work units.
struct TFitRect {
  int64_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TFitRect&) const = default;
};

// What the input-contour mode fits (points in micrometres): with fewer than two points a 200 mm
// square around the point (or the origin), else the points' bounding box; moved by minus the
// field origin, a side of no length widened by 16 either way.
TFitRect ContourFitRect(const std::vector<std::pair<int32_t, int32_t>>& points, int64_t fieldOrgX,
                        int64_t fieldOrgY);

// What the edge-scan mode fits: without scanned cells a 100 mm square around the work zero,
// else the scanned range of cells times the cell size (work units); moved and widened as the
// contour's.
TFitRect EScanFitRect(bool scanned, const TRect& cells, int cellW, int cellH, int64_t fieldOrgX, int64_t fieldOrgY);

struct TLayoutFit {
  // The rectangle to show, work units, and the fitted mapping's scale and field size.
  int64_t RectW = 0, RectH = 0;
  double Scale = 0;
  int FieldW = 0, FieldH = 0;
  // The client rectangle with the scroll bars given back, and their sizes (0 while the 3D
  // pane is open).
  TRect Client;
  TViewMargins Margins;
  int ScrollW = 0, ScrollH = 0;
};

// The layout view's fitted zoom; 0 for an empty rectangle.
int LayoutFitZoom(const TLayoutFit& in);

struct TLayerFit {
  // The rectangle to show in picture pixels and the client size with the scroll bars given
  // back.
  int64_t RectW = 0, RectH = 0;
  int ClientW = 0, ClientH = 0;
  // The work region: a margin and the material's cell factor (1 unless a combined layer).
  bool Region = false;
  int Margin = 0;
  int CellFactor = 1;
  int ScrollW = 0, ScrollH = 0;
};

// The layer view's fitted zoom; 0 for an empty rectangle.
int LayerFitZoom(const TLayerFit& in);

// The optimal zoom: the combined method's cell factor times 100, else 400 once the stone
// preview has finished (previewDone) and may be used; none when nothing is to happen.
std::optional<unsigned> OptimalZoom(bool combMethod, int combM, bool previewAllowed, bool previewDone);

// Where a scroll to want lands: an axis moves only when the content overflows the client
// there. None when that is where the view stands.
std::optional<TViewPoint> ScrollTarget(TViewPoint current, TViewPoint client, TViewPoint total,
                                       TViewPoint want);
