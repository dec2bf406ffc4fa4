#pragma once
// The outer contour of a layer's picture and the safety outline around it. The contour is
// walked on a map of the picture's cells (a raster layer's pixels, a vector layer's preview
// pixels) whose rows are joined and gaps bridged, so that it runs round the whole area the head
// works over; the outline pushes it out by the workpiece safety margins and, left and right, by
// the material's run-up, for the crossing check to test against the workpiece contour.

#include <cstdint>
#include <vector>

#include "common/math/geometry.h"
#include "common/math/rect.h"

struct TPictContour {
  std::vector<Txy> Contour;   // map cells, closed (the last point repeats the first)
  std::vector<int32_t> Sides;  // per point the side of its outgoing segment (SIDE_*)
  TRect Margin;               // cells the outline stands off each side; left and top negative
  // Micrometres a cell: a raster layer's step in whole micrometres, a vector layer's preview
  // pixel as the map took it. Kept with the contour, as a vector layer's preview may be drawn
  // again at another scale while the contour stays.
  double CellMkm = 0;
};

// The contour of the layer in the slot (-1 the current layer) into out: true when made. Only a
// used layer that is not the placeholder has one; a vector layer needs 2 points or more. The
// rows of the map are bridged down the columns over gaps up to 4 mm in laser engraving, else up
// to the larger of 12 mm and the top and bottom safety margins together. The map lives only
// for this call, in memory where it fits comfortably, else in the work file "imgcs.kwv", and is
// gone again whatever the result.
bool MakePictContour(int slot, TPictContour& out);

// The safety outline of the contour in micrometres from the layer's own origin, y down, closed:
// the contour scaled by scale (an image transform in progress, else 1) and each vertex moved
// out by the margins on the sides the picture does not lie on, then taken at the contour's
// cell size. Empty for fewer than 3 contour points.
std::vector<Txy> BuildPictOutline(const TPictContour& pc, double scale);
