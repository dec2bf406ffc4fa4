#pragma once
// Which layer the 2D view shows, and the single-layer view's scroll position and zoom kept per
// layer. The view shows either one base layer (a repeat pass shows its base) or all layers
// (-2, the engraving layout view).

#include "common/math/rect.h"

// -2 in the engraving layout view; else the current slot, or its base for a repeat pass.
int GetViewLyrIndex();
// Whether the view shows all layers or the slot's base (-1 the current slot); with -2 whether
// it shows all layers. False for any other slot outside 0..29.
bool IsViewLyr(int slot);
// The layer the view shows: a base slot, -2 for all layers, -1 before the first SetViewLyr.
int GetViewLyr();
// Sets the layer the view shows (a repeat pass shows its base; -1 the current layer; -2 all).
// When it changes, the work-region panel enables its edits exactly in the engraving layout
// view and refreshes. Slots outside 0..29 and unused slots are refused quietly.
void SetViewLyr(int slot);
// Forgets the shown layer (-1), as at start-up.
void ResetViewLyr();

// In the engraving work mode's single-layer view with a used raster current layer: stores the
// view's scroll position and zoom in the layer, or restores them (a stored zoom outside the
// view's range becomes 100; the zoom box shows the zoom now in force).
void SaveRestoreLyrView(bool restore);

// When the view shows this layer or all layers (a vector layer only when all are shown):
// unless keep, the selection rectangle is emptied; with a rectangle, the selection becomes it,
// for this layer's base or for all layers when all are shown.
void RedrawLyrArea(int slot, const TRect* rect, bool keep);
