/*
 * Hands out the installed layer-file services, or one shared do-nothing fallback.
 */
#include "document/seams/layer_file_services.h"

ILayerFileServices* gLayerFileServices = nullptr;

ILayerFileServices& LayerFileServices() {
  static ILayerFileServices none;
  return gLayerFileServices ? *gLayerFileServices : none;
}
