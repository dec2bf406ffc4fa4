#pragma once
// The scan grid of an engraving scan, laid over the area to scan: the layers' content (the
// union map the layers contour draws), the work region or the whole workpiece, cut to the
// workpiece and kept off a band along its edge.

class TBmpTrace;

// What the grid is laid over.
enum : int {
  SG_AREA_LAYERS = 0,     // the layers' content: the union map given
  SG_AREA_REGION = 1,     // the work region (the selection rectangle)
  SG_AREA_WORKPIECE = 2   // the whole workpiece
};

// Closes the grid and builds a new one with its file and scan trace over the area of the mode.
// With SG_AREA_LAYERS the map is the layers' union, its cell (0, 0) at the left and top of the
// trace set's ContourRect. 1 on success; else 0 after telling the user why ("Surface scan
// error:" and the reason), with no grid file left. Refused (0, silently) outside engraving and
// while the layers' transform is pending.
int MakeImageScanGrid(int mode, const TBmpTrace* map);
