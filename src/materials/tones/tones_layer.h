#pragma once
// The layer the Materials panel shows and changes, and the marks its changes leave.

#include <cstdint>

class TLayer;
struct TMaterial;

// The current layer when it is used and its method is not vector; else null.
TLayer* TonesLayer();
// The layer whose picture settings a change of the current one goes to: a repeat pass's base.
TLayer& TonesBaseLayer(TLayer& layer);
// A copy of the panel layer's material taken under the work lock (the work thread reads it);
// false, out untouched, when there is no such layer.
bool CopyTonesMaterial(TMaterial& out);
// With a material index, the difference bits follow the current layer's material against its
// table entry and the Layers panel shows its rows again.
void FollowTonesDiffBits(uint32_t bits);
// The Layers panel shows its rows again.
void RefreshTonesLayerRows();
