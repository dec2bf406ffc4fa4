#pragma once
// Cut and Clear of a raster layer: the selected part of the layer's picture (its base's, for a
// repeat pass) becomes black as one undoable operation.

#include "common/math/rect.h"

class TLayer;

// Blackens the selection (in the layer's pixels, or 1/16000 mm when it is held on the
// workpiece). 0 done, or the message id: 667 nothing of the layer selected, 669 the picture
// could not be changed (rolled back).
int ClearRasterSelection(TLayer& layer, const TRect& selection);
