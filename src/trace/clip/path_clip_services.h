/*
 * Declares an implementation of IPathClipServices that adds no data members, so nothing is carried
 * here from one call to the next.
 */
#pragma once
// The clipping's answers to the document (document/seams/path_clip_services.h); installed by
// InstallCoreServices.

#include "document/seams/path_clip_services.h"

class TPathClipServices : public IPathClipServices {
 public:
  // A null clipped asks for the classification alone.
  int ClipVecPathSel(const TLayer& layer, const TRect& selRect, TVecPath* clipped) override;
  int ClipVecPathOutsideSel(const TLayer& layer, const TRect& selRect, TVecPath& clipped) override;
  int ClipVecPathToContour(const TLayer& layer, const std::vector<Txy>& contour, int64_t width,
                           int64_t height, TVecPath& clipped) override;
};
