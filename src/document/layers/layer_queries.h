#pragma once
// Questions about the layers that the rest of the program asks: whether the layer in work or
// the current one is a vector layer, and whether a layer has a picture, a mask or a source.
// Slot -1 means the current layer; a slot out of range or without a table answers false.

// The engraving work mode, a table holding real layers, and a vector layer in question: the
// layer being worked while a command runs, starts or waits in the resume dialog (decided under
// the work lock), else the current layer.
bool IsCurLayerVector();
// The layer's picture has rows.
bool LayerHasImage(int slot);
// The layer's mask picture has rows.
bool LayerHasMask(int slot);
// A vector layer has its path; any other layer its picture.
bool LayerHasSource(int slot);
// The slot of the layer running work holds: while a command runs, starts or waits to be
// resumed, the layer it works on; else the layer whose trace the Frames panel shows; -1 when no
// layer is held.
int GetBusyLyrSlot();
// "Delete layer" may run now: never outside a layout on the first slot, without layers, in
// the Frames panel's contour mode, while it is open, or while a transform moves more than one
// layer; while work runs only a repeat pass that is not the layer in work.
bool CanDeleteLyr();
