#pragma once
// Showing layers from the Layer menu and the Layers panel: every layer at once, or one layer
// alone and back.

// Shows every layer (engraving layout view only). When one was hidden, a named layout is
// marked changed and every layer's frames are marked for a new trace.
void ShowAllLyrs();

// Shows only the layer in the slot (-1 the current one), keeping the visibility of before; the
// same call again, while that layer is still the only one shown, brings the visibility of
// before back.
void ToggleSoloLyr(int slot);
