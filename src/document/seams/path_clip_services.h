#pragma once
// What writing a vector layer's G-code file asks of the clipping of vector paths: cutting the
// layer's path by the selection rectangle. The clipping is not built yet; until it is, the
// do-nothing version (null/null_path_clip_services.h) finds every path inside the rectangle
// (docs/stand-ins.md).

#include "common/math/rect.h"
#include "document/vectors/vector_path.h"

class TLayer;

class IPathClipServices {
 public:
  virtual ~IPathClipServices() = default;
  // Cuts the layer's path by the selection rectangle (1/16000 mm): 0 the layer has no path,
  // 3 the path lies inside, 2 it lies outside or overlaps too little, 1 it overlaps. With
  // clipped given and result 1 the clipped path (in the layer's path coordinates) is stored
  // there; without it the call only tests.
  virtual int ClipVecPathSel(const TLayer& layer, const TRect& selRect, TVecPath* clipped) = 0;
};

extern IPathClipServices* gPathClipServices;

// The installed services, or the do-nothing ones.
IPathClipServices& PathClipServices();
