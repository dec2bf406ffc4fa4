#pragma once
// Whether a layer engraves only its selected tones: tone engraving is switched on in the
// options and the layer's material has chosen its tones.

struct TMaterial;

// Both tone-engraving switches are on and the material has its pair of selected tones (not
// both 0 and not both all ones).
bool IsTonesEngraveLayer(const TMaterial& material);
