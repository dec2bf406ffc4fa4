#pragma once
// The clipping of vector paths for a core used without InstallCoreServices: every path is kept
// whole where it is (3), nothing is cut; a layer without a path gives 0.

#include "document/seams/path_clip_services.h"

class TNullPathClipServices : public IPathClipServices {
 public:
  int ClipVecPathSel(const TLayer& layer, const TRect& selRect, TVecPath* clipped) override;
  int ClipVecPathOutsideSel(const TLayer& layer, const TRect& selRect, TVecPath& clipped) override;
  int ClipVecPathToContour(const TLayer& layer, const std::vector<Txy>& contour, int64_t width,
                           int64_t height, TVecPath& clipped) override;
};
