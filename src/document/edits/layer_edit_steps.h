#pragma once
// One layer's step inside a picture operation: a raster layer's picture, and its mask picture
// when it has one, written anew into the document's working files and committed; a vector
// layer's drawing kept for undo, changed and committed. Also where the work region goes when
// a layer's picture changes under it.

#include <functional>
#include <optional>
#include <string>

#include "common/math/rect.h"

class TImgBuf;
class TLayer;

// Writes a transformed copy of the source picture to the path (a writer of
// raster/transforms/picture_writers.h); false when it failed or was cancelled.
using TPictureWriter =
    std::function<bool(const std::string& path, const TImgBuf& source, bool* cancel)>;

// Writes the raster layer's picture through the writer into "imgx.kwv" and, when the layer has
// a mask picture, that mask (the combined method's cell mask) into "imgxm.kwv", both read with
// the layer's mask switched off, and commits them with the redraw area. A failure (a file that
// cannot be written, Escape, a failed commit) leaves no working file behind. True committed.
bool EditLayerPicture(TLayer& layer, const TPictureWriter& write, bool* cancel,
                      const TRect* area);

// Keeps the drawing of a used vector layer that is not a repeat pass for undo, maps it by the
// kind of TransformVecLyr and commits it. False when the layer has no drawing or a step failed.
bool EditLayerDrawing(TLayer& layer, float sx, float sy, int kind);

// The work region when it lies over this layer's picture (in its pixels, normalised) or over
// the whole layout (in work units, WorkUnits set); none when it is empty or belongs to another
// layer.
struct TLayerRegion {
  TRect Rect;
  bool WorkUnits = false;
};
std::optional<TLayerRegion> GetLayerRegion(const TLayer& layer);
