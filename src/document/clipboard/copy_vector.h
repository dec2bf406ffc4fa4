#pragma once
// The vector copy of the layout view: the drawings inside the selection rectangle become the
// program's own clipboard copy; nothing but its token goes to the clipboard.

#include "common/math/rect.h"

class TLayer;

// Copies the layer's drawing (with merge also every other visible vector layer's, each base
// once; raster layers are counted in skipped) inside the selection (1/16000 mm). 0 done, or
// 667 nothing inside, 669 the clipboard refused.
int CopyVectorSelection(TLayer& layer, const TRect& selection, int flags, int& skipped);
// Removing the selected part of a drawing is not offered: the clipping of paths that would
// keep the part outside the selection does not exist yet (docs/stand-ins.md). Always 669.
int ClearVectorSelection(TLayer& layer, const TRect& selection);
