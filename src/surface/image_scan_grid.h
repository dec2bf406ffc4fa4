#pragma once
// The scan grid laid over a picture of the area to scan: mode 0 the union map of the layers
// (the layers contour's, its cell (0, 0) at the left and top of the trace set's ContourRect).
// The grid built from the map comes with the workpiece scan grid (docs/stand-ins.md): until
// then no grid is made from it and the answer is 0.

class TBmpTrace;

int MakeImageScanGrid(int mode, const TBmpTrace* map);
