#include "document/seams/null/core/null_path_clip_services.h"

#include "document/layers/layer.h"

IPathClipServices* gPathClipServices = nullptr;

IPathClipServices& PathClipServices() {
  static TNullPathClipServices none;
  return gPathClipServices ? *gPathClipServices : none;
}

int TNullPathClipServices::ClipVecPathSel(const TLayer& layer, const TRect&, TVecPath*) {
  return layer.VecPath ? 3 : 0;
}
