#pragma once
// The clipping of vector paths until it is built (docs/stand-ins.md): a layer's path always
// lies inside the selection (3, nothing clipped); a layer without a path gives 0.

#include "document/seams/path_clip_services.h"

class TNullPathClipServices : public IPathClipServices {
 public:
  int ClipVecPathSel(const TLayer& layer, const TRect& selRect, TVecPath* clipped) override;
};
