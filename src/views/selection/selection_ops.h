#pragma once
// What the main frame does with its selection rectangle (gSelection): set, clear and drop it,
// hand it to the document, select all, shrink it to the picture's content, keep it with a
// resized picture, and the layout edit mode of the engraving layout view. The redraws go
// through the view and work-frame seams, so this runs without a window.

#include "common/math/rect.h"

class TLayer;

// Normalises, clips (to the workpiece for a work-unit selection, else to the picture of the
// given layer), applies the proportion lock and stores the rectangle, or drops the selection
// when it is too small. The selection's layer is not changed. With redraw the view, the size
// text and the panels follow.
void SetSelectionRect(const TRect& rect, int layer, bool redraw);
// Empties the rectangle; with redraw the view is drawn again.
void ClearSelectionRect(bool redraw);
// Clears a selection that is not empty (and with undo the undo record's); true when it was
// empty already.
bool DropSelection(bool undo, bool redraw);
// Hands the selection to the document, drops it and marks the traces and frames changed.
void CommitSelection();

// The selection in the layer's picture pixels. Flags: 1 answer even when the selection belongs
// to another layer, 2 always remove the layer's position, 4 ignore the stored selection.
TRect GetLayerSelRect(const TLayer& layer, int flags);

// Select/All (32827) and Select/Shrink black background (32826).
void SelectAll();
void ShrinkBlackBackground();

// The layout edit mode of the engraving layout view; changes nothing elsewhere. Turning it on
// switches the zero-point mouse mode off.
void SetLayoutEditMode(bool on);

// After the layer's picture was resized: a selection of that layer whose size (old size after
// its divisors) differs is scaled by the ratio of the longer sides. 1 when it rescaled.
int RescaleSelection(int layer, int divX, int divY, int oldWidth, int oldHeight);
