/*
 * Hands out the installed layer services, or a shared do-nothing fallback.
 */
#include "document/seams/layer_services.h"

ILayerServices* gLayerServices = nullptr;

ILayerServices& LayerServices() {
  static ILayerServices none;
  return gLayerServices ? *gLayerServices : none;
}
