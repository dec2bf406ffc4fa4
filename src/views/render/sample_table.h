#pragma once
// Which picture pixels a zoomed view shows, along one axis, by the 16.16 fixed-point steps of
// the view: magnifying (zoom 100 % or more) each view pixel adds q = round(6553600 / zoom) to
// an accumulator and moves on one picture pixel (not past the last) when the sum exceeds
// 65536, dropping 65536; minifying, each picture pixel adds A = round(zoom × 65536 / 100) and
// gives a view pixel when the sum passes 65535, dropping 65536. Pixels are picked, never
// averaged. The table is worked out per view pixel, so its cost follows the view, not the
// picture.

#include <cstdint>

// The magnifying step q of a zoom of 100 % or more.
int32_t MagnifyStep(int zoom);
// The minifying step A of a zoom below 100 %.
int32_t MinifyStep(int zoom);

// Fills out[0 .. count) with the picture index (counted from the origin) of each view pixel
// along one axis, for a picture with `available` pixels from the origin on. The number of view
// pixels filled: count when magnifying; minifying it stops where the picture ends.
int BuildSampleTable(int zoom, int count, int available, int32_t* out);
