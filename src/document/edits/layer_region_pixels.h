#pragma once
// The work region in a layer's picture pixels, as the crops cut by it: a region over the
// layout is taken from 1/16000 mm on the workpiece to the pixels, one over the layer's own
// picture counts as it stands (GetLayerRegion).

#include <cstdint>

#include "common/math/rect.h"

class TLayer;

// What one picture pixel of the layer covers on the workpiece, in 1/16000 mm: the step, times
// the combined method's multiplier where the picture is shown enlarged (UsesCombLayer). 0
// without a step.
int64_t GetLyrPixelPitch(const TLayer& layer);

// A rectangle in 1/16000 mm on the workpiece in the layer's picture pixels, the layer's place
// taken off, not clipped; a pixel the rectangle touches belongs to it. The rectangle is
// normalised. Empty without a step.
TRect WorkRegionToLyrPixels(const TRect& region, const TLayer& layer);

// The work region in the layer's picture pixels, clipped to the picture. Empty when nothing of
// it is left on the picture, without a picture, and when the region is empty or belongs to
// another layer.
TRect GetLyrWorkRegionRect(const TLayer& layer);
