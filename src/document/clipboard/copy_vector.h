#pragma once
// The vector copy of the layout view: the drawings inside the selection rectangle become the
// program's own clipboard copy; nothing but its token goes to the clipboard.

#include <cstdint>
#include <memory>

#include "common/math/rect.h"

class TLayer;
struct TVecPath;

// Copies the layer's drawing (with merge also every other visible vector layer's, each base
// once; raster layers are counted in skipped) inside the selection (1/16000 mm). 0 done, or
// 667 nothing inside, 669 the clipboard refused.
int CopyVectorSelection(TLayer& layer, const TRect& selection, int flags, int& skipped);
// Makes the drawing (layout micrometres) the program's own vector copy with the colour of the
// layer it came from: its bounds times 16 are kept as origin and extent, it is moved to the
// origin and a new token goes to the clipboard. 0 done, 669 the clipboard refused.
int KeepOwnVecCopy(std::shared_ptr<TVecPath> path, uint32_t color);
// Removes the selected part (1/16000 mm) of the drawing of the layer's base as one undoable
// operation: what lies outside the selection stays, where it was. 0 done (a drawing wholly
// outside the selection is left as it is), 669 no drawing or it could not be changed (rolled
// back), CLEAR_REFUSED when the operation could not begin.
int ClearVectorSelection(TLayer& layer, const TRect& selection);
