/*
 * Chooses the path clipping services; the three fallback clips decide only by whether the layer
 * has a path, and ignore the rectangle or contour.
 */
#include "document/seams/null/core/null_path_clip_services.h"

#include "document/layers/layer.h"

IPathClipServices* gPathClipServices = nullptr;

IPathClipServices& PathClipServices() {
  static TNullPathClipServices none;
  return gPathClipServices ? *gPathClipServices : none;
}

int TNullPathClipServices::ClipVecPathSel(const TLayer& layer, const TRect&, TVecPath*) {
  // The clipped output is left untouched, so after PATH_CLIP_WHOLE the path to use is the layer's
  // own.
  return layer.VecPath ? PATH_CLIP_WHOLE : PATH_CLIP_NO_PATH;
}

int TNullPathClipServices::ClipVecPathOutsideSel(const TLayer& layer, const TRect&, TVecPath&) {
  return layer.VecPath ? PATH_CLIP_WHOLE : PATH_CLIP_NO_PATH;
}

int TNullPathClipServices::ClipVecPathToContour(const TLayer& layer, const std::vector<Txy>&,
                                                int64_t, int64_t, TVecPath&) {
  return layer.VecPath ? PATH_CLIP_WHOLE : PATH_CLIP_NO_PATH;
}
