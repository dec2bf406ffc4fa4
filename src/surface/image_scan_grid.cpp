/*
 * Answers 0 for every mode and map, without reading either.
 */
#include "surface/image_scan_grid.h"

int MakeImageScanGrid(int, const TBmpTrace*) { return 0; }
