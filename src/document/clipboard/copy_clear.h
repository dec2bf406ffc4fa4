#pragma once
// Cut and Clear of a raster layer: the selected part of the layer's picture (its base's, for a
// repeat pass) becomes black as one undoable operation.

#include "common/math/rect.h"

class TLayer;

// Blackens the selection (in the layer's pixels, or 1/16000 mm when it is held on the
// workpiece). 0 done, or the message id: 667 nothing of the layer selected, 669 the picture
// could not be changed (rolled back); CLEAR_REFUSED when the trace or the stone preview could
// not be stopped (they have told the user), nothing changed.
int ClearRasterSelection(TLayer& layer, const TRect& selection);

constexpr int CLEAR_REFUSED = -1;
