#pragma once
// A layer's halftone preset changed from the Materials panel.

class TLayer;

// Gives the layer's halftone settings the preset (preset -1 keeps them) and rebuilds its
// working picture; a repeat pass works on its base layer. A picture that cannot be rebuilt gets
// its old settings back (false).
bool SetLayerHalftoneType(TLayer& layer, int preset);
