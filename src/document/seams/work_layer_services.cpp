/*
 * Picks the installed services or a static fallback afresh at each lookup.
 */
#include "document/seams/work_layer_services.h"

#include "document/layers/layer.h"

IWorkLayerServices* gWorkLayerServices = nullptr;

int IWorkLayerServices::ClipVecPathSel(const TLayer& layer, const TRect& /*selRect*/,
                                       TVecPath* /*clipped*/) {
  // Answering 3, never 1, lets clipped stay unwritten; a null VecPath gives 0.
  return layer.VecPath ? 3 : 0;
}

IWorkLayerServices& WorkLayerServices() {
  static IWorkLayerServices none;
  return gWorkLayerServices ? *gWorkLayerServices : none;
}
