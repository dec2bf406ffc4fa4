#pragma once
// The selection rectangle's rules that need no window: normalising, clipping, the proportion
// lock, "too small", shrinking to a picture's content and rescaling with a resized picture.

#include "common/math/rect.h"

class TImgBuf;
class TLayer;

// Orders the corners (left <= right, top <= bottom); true when it swapped any.
bool NormalizeRect(TRect& r);
// Width or height 0.
bool IsRectEmpty(const TRect& r);

// Limits the rectangle to 0..width and 0..height; with move it is moved back inside keeping its
// size where it can (left or up when it passes the bound, then right or down when it starts
// below 0). 1 when anything changed.
int ClipRectToBounds(TRect& r, int width, int height, bool move);
// The same against the workpiece (workpiece set) or the layer's picture (0 × 0 without one);
// layer -1 is the current layer.
int ClipSelRect(TRect& r, int layer, bool move, bool workpiece);

// The proportion lock on a normalised rectangle with ratio k = height / width: the width
// becomes int(height / k) when that is not above it, else the height int(width × k) when that
// is not above it. The right and bottom edges move, or the left and top ones where the
// rectangle was drawn leftwards or upwards.
void ApplyProportionLock(TRect& r, double k, bool movesLeft, bool movesTop);

// 1 when the rectangle is less than 1 mm wide or high: work units (layer SEL_WORK_UNITS) below
// 16000; a layer's pixels (layer -1 the current one) below round(1 / pixel size in mm), cells
// of a cell layer counted in pixels.
int IsSelRectTooSmall(const TRect& r, int layer);

// Moves each edge inwards past rows and columns whose pixels (as the picture reads them, mask
// applied) are all 0; an all-black rectangle ends empty. Rows count from the top. 1 when the
// rectangle changed.
int ShrinkRectToContent(TRect& r, const TImgBuf& picture);

// Each coordinate times num / den, rounded half away from zero.
TRect ScaleRectRounded(const TRect& r, int num, int den);
