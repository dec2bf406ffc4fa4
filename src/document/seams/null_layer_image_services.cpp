/*
 * Lets layer code request a working picture while gLayerImageServices is null.
 */
#include "document/seams/null_layer_image_services.h"

ILayerImageServices* gLayerImageServices = nullptr;

ILayerImageServices& LayerImageServices() {
  static TNullLayerImageServices none;
  return gLayerImageServices ? *gLayerImageServices : none;
}

bool TNullLayerImageServices::LoadLayerImage(int, bool, bool& cancelled, int) {
  // Written on each call, so an earlier cancel does not linger.
  cancelled = false;
  return true;
}
