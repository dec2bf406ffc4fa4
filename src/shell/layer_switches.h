#pragma once
// The current layer's switches of the work menu that change the layout.

// "Contrast": the current repeat pass's contrast flag flips and the layout counts as changed.
// False (nothing changed) without a current repeat pass.
bool ToggleCurLayerContrast();

// "Cell mode": the current layer's picture is worked as cells or not. Its frames are worked
// out again and the layout counts as changed; in the layout view the trace being built is
// stopped, otherwise the layer's trace is built again in the background. False (nothing
// changed) without a picture in the current layer.
bool ToggleCurLayerCellMode(bool layoutView);
