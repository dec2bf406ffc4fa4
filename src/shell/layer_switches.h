#pragma once
// The current layer's switches of the work menu that change the layout.

// "Contrast": the current repeat pass's contrast flag flips and the layout counts as changed.
// False (nothing changed) without a current repeat pass.
bool ToggleCurLayerContrast();
