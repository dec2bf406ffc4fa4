#pragma once
// The rectangle of a layer's working picture that its raster trace covers: the work region in
// the layer's picture pixels, normalised and clipped to the picture (the whole picture without
// a region), enlarged by the combined method's multiplier where the working picture is finer
// than the picture.

#include "common/math/rect.h"

class TLayer;
struct TMaterial;

// Flags of GetLayerSelRectChecked.
constexpr int SELRECT_ANY_LAYER = 1;      // the region counts whichever layer it was drawn on
constexpr int SELRECT_NO_POSITION = 2;    // the layer's place on the workpiece is taken off
constexpr int SELRECT_WHOLE_PICTURE = 4;  // the stored region is ignored

// A rectangle in 1/16000 mm on the workpiece in the layer's picture pixels (cells of a combined
// layer shown enlarged), normalised, not clipped: with removePosition the layer's place is
// taken off first. A pixel the rectangle touches belongs to it; empty without a step.
TRect ConvertSelRect(const TRect& sel, const TLayer& layer, bool removePosition);
// The work region in the layer's picture pixels, normalised and clipped to the picture; empty
// when none of it lies on the picture or the layer has no picture. A selection the main frame
// holds in a layer's pixels counts as it is for that layer (or its repeat passes); for any
// other layer it gives the whole picture with SELRECT_ANY_LAYER, else nothing.
TRect GetLayerSelRectChecked(const TLayer& layer, int flags);
// The rectangle multiplied (or divided) by the material's combined multiplier where the layer
// is shown enlarged (UsesCombLayer); unchanged otherwise.
TRect ScaleRectByCell(const TRect& rect, bool multiply, const TMaterial& material);
// The trace's rectangle in pixels of the working picture.
TRect GetTraceWorkRect(const TLayer& layer, int flags);
