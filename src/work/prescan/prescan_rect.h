#pragma once
// The rectangle of the scanned surface in the toolpath's micrometres, Y upwards: its left and top
// corner is where the scan grid's first point lies in the mill 3D view.

#include "common/math/rect.h"

// Without an open grid, all zero. A grid made in milling keeps the toolpath's own axes; one made
// in engraving is moved by the current layer's position less its drawing origin, and its Y is
// turned upwards, so that its first row lies on the rectangle's far edge.
TRect GetPrescanRect();
