#pragma once
// The work region (the main frame's selection rectangle) in a layer's picture pixels, as the
// picture operations cut by it. The region is held either in 1/16000 mm on the workpiece or in
// the picture pixels of one base layer (rows from the top).

#include <cstdint>

#include "common/math/rect.h"

class TLayer;

// The owner the main frame gives a region held in 1/16000 mm on the workpiece.
constexpr int WORK_REGION_ON_WORKPIECE = -2;

// What one picture pixel of the layer covers on the workpiece, in 1/16000 mm: the step, times
// the combined method's multiplier where the picture is shown enlarged (UsesCombLayer). 0
// without a step.
int64_t GetLyrPixelPitch(const TLayer& layer);

// The main frame's work region, normalised; empty without a main frame.
TRect GetWorkRegion();

// A rectangle in 1/16000 mm on the workpiece in the layer's picture pixels, the layer's place
// taken off, normalised and not clipped; a pixel the rectangle touches belongs to it. Empty
// without a step.
TRect WorkRegionToLyrPixels(const TRect& region, const TLayer& layer);

// The main frame's work region in the layer's picture pixels, normalised and clipped to the
// picture. A region on the workpiece is converted; one held in the pixels of the layer's base
// counts as it stands; one of another layer gives nothing. Empty when nothing of it is left on
// the picture, without a picture, a region or a main frame.
TRect GetLyrWorkRegionRect(const TLayer& layer);
