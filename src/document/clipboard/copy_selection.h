#pragma once
// Copy, Copy merged layers, Cut, Clear and Copy image mask of the engraving mode: the
// selection of the current layer (or all visible layers inside it, or a layer's whole mask) goes
// to the clipboard as an 8-bit grey picture, or, for a vector layer in the layout view, into the
// program's own clipboard state; Cut and Clear then blacken or remove what was selected as one
// undoable operation.

#include <cstdint>

class TLayer;
struct TClipBmp;
struct TRect;

// Flags of CopySelection.
constexpr int CLIP_COPY = 1;   // copy to the clipboard
constexpr int CLIP_MERGE = 2;  // with the other visible layers
constexpr int CLIP_CLEAR = 4;  // clear the selection afterwards
constexpr int CLIP_MASK = 8;   // the layer's whole mask

// Messages and the operation id of Cut and Clear.
constexpr int CLIP_OP_CLEAR = 57632;
constexpr int MSG_SEL_EMPTY = 667;
constexpr int MSG_CANT_COPY = 669;

// The command (its id) on the layer in the slot (-1 the current one) with the flags; 1 on
// success. Failures show their message.
int CopySelection(int cmdId, int slot, int flags);

// Copies the layer's part in the rectangle (rows from the top: the layer's pixels, or 1/16000 mm
// for a selection on the workpiece) into the picture at the copy's step, keeping at each pixel
// the lighter of the value there and the new one. Nothing for a hidden layer in the layout view
// or a rectangle outside the layer.
void CopyLyrRectToDib(const TLayer& layer, const TRect& rect, int32_t step, TClipBmp& bmp,
                      bool mask);

// The layout view as the clipboard sees it: the main frame's.
bool IsClipLayoutView();
