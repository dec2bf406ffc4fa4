#pragma once
// The zoom steps of the 2D view: the preset tables that Zoom in and Zoom out walk, the lists of
// the information bar's zoom box, and which of them apply to what the view shows.

#include <optional>
#include <span>
#include <string_view>

enum class TZoomTable { Relief, WholePixels, CellLayers, General, ContourModes };
enum class TZoomList { A, B, C };

// What the view shows, as far as the zoom rules care.
struct TZoomContext {
  bool ReliefMode = false;
  bool MillMode = false;
  bool LayoutView = false;
  // The input-contour or edge-scan mode is on.
  bool ContourModes = false;
  bool StonePreview = false;
  // The current layer uses the combined method (kind 2).
  bool CellLayer = false;
};

// Ascending values in percent.
std::span<const unsigned> ZoomTableValues(TZoomTable table);
// The ten values of a zoom-box list, in the order shown.
std::span<const unsigned> ZoomListValues(TZoomList list);

TZoomTable ZoomTableFor(const TZoomContext& c);
TZoomList ZoomListFor(const TZoomContext& c);

// The next preset above the zoom (in) or below it (out); at the table's end its last (first)
// entry.
unsigned NextZoomPreset(TZoomTable table, unsigned zoom, bool in);
// The entry nearest the zoom; of two as near, the smaller.
unsigned NearestZoomPreset(TZoomTable table, unsigned zoom);

// The zoom a request ends at: limited to [lo, hi], and in the layer view or milling mode with
// the stone preview on (not for a combined-method layer) the nearest whole-pixel zoom.
unsigned LimitZoom(const TZoomContext& c, unsigned zoom, unsigned lo, unsigned hi);

// Text typed into the zoom box: all digits, read as a number within [lo, hi]; none otherwise.
std::optional<unsigned> ParseZoomText(std::string_view text, unsigned lo, unsigned hi);
