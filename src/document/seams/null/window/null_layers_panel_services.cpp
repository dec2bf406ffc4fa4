/*
 * Lets layer code ask for repaints and scrolling at any time, as a null gLayersPanelServices leads
 * to methods that do nothing.
 */
#include "document/seams/null/window/null_layers_panel_services.h"

ILayersPanelServices* gLayersPanelServices = nullptr;

ILayersPanelServices& LayersPanelServices() {
  static TNullLayersPanelServices none;
  return gLayersPanelServices ? *gLayersPanelServices : none;
}

void TNullLayersPanelServices::RepaintLyrRow(int) {}

void TNullLayersPanelServices::UpdateLyrScrollRange() {}

void TNullLayersPanelServices::ScrollToLyr(int) {}
