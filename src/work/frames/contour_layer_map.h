#pragma once
// One taken layer drawn as the machine will cover it on a contour map of its own, and that map
// laid into the union map of the layers contour.

#include <cstdint>
#include <string>

class TBmpTrace;
class TLayer;

// How a layer's map came out.
enum class TLayerMapResult {
  Drawn,    // the map holds the layer
  Skipped,  // a picture whose raster trace has nothing to engrave or is too wide: left out
  Failed,   // the build cannot go on
};

struct TLayerMapOptions {
  bool Engrave = false;     // the engraving work mode
  bool ScanGrid = false;    // the scan grid's union (the trace is asked for its scan rows)
  bool WithRunUp = false;   // a picture's lines with their run-ups
  bool Convex = false;      // gaps of any size are bridged, else up to 50 mm down the columns
  bool Selection = false;   // a selection applies: a drawing's G-code is cut to it
};

// Draws the layer in map (a drawing by its toolpath, a picture by its raster trace's lines).
// Skipped sets reason to the status text that tells why.
TLayerMapResult DrawContourLayerMap(TLayer& layer, const TLayerMapOptions& options,
                                    TBmpTrace& map, std::string& reason);

// Copies the set cells (128 or more) of the layer's map, with their values, into the union map
// with the layer's top-left cell at (x, y); cells beyond the union are left out. False when the
// two maps do not overlap at all.
bool LayMapIntoUnion(const TBmpTrace& layerMap, TBmpTrace& unionMap, int64_t x, int64_t y);
