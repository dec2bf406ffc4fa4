#pragma once
// The last steps of every contour the contour move follows: the outline of a contour map's set
// cells walked, thinned and turned to start near a point, then made the TR_CONT frames at the
// contour speed with their length and time.

#include <cstdint>

class TBmpTrace;

// Gap lengths of the contour maps' bridging: every gap, and the columns' gaps between layers
// that are not bridged whole.
constexpr double CONTOUR_BRIDGE_ALL_MM = 1000000;
constexpr double CONTOUR_BRIDGE_COLUMNS_MM = 50;
// A contour map of a toolpath is set up in any mode but the raster trace's own.
constexpr int CONTOUR_TOOLPATH_MAP_MODE = 1;
// 1/16000 mm per micrometre.
constexpr int CONTOUR_UNITS_PER_MKM = 16;

// Walks the outline of the map's set cells (at most 4,000,000 steps), drops its straight runs,
// simplifies it within 2 mm (cornerMode: never across a narrow part) and starts it at its point
// nearest to (nearX, nearY) micrometres from the map's origin; cuts its long segments; then
// empties the TR_CONT list and fills it from the contour at VContour, storing the length and
// time in the trace set. 0 when no outline could be walked; else the frame conversion's result
// (0 when it failed).
int MapContourToFrames(TBmpTrace& map, bool cornerMode, int32_t nearX, int32_t nearY);
