#pragma once
// Rectangle rules of the clipboard commands: a selection on the workpiece taken to a layer's
// pixels, clipping to a picture, and whether a copied area is too small to be worth a copy.

#include <cstdint>

#include "common/math/rect.h"

class TImgBuf;
class TLayer;

// The selection's layer when it is held in 1/16000 mm on the workpiece.
constexpr int CLIP_SEL_WORK_UNITS = -2;

// Orders the corners (left <= right, top <= bottom).
void NormalizeClipRect(TRect& r);
// Limits the rectangle to the picture; false when nothing is left.
bool ClipRectToPicture(TRect& r, const TImgBuf& picture);
// A rectangle in 1/16000 mm on the workpiece in the layer's pixels (rows from the top), the
// edges rounded outwards.
TRect SelToLayerPixels(const TRect& r, const TLayer& layer);
// Under 1 mm wide or high at the step (1/16000 mm per pixel); an empty rectangle always is.
bool IsClipRectTooSmall(const TRect& r, int32_t step);
