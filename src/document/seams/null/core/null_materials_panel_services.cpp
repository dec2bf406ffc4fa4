/*
 * Resolves the Materials panel services on each call; the fallback discards a dropped parameter
 * and reports nothing back.
 */
#include "document/seams/null/core/null_materials_panel_services.h"

IMaterialsPanelServices* gMaterialsPanelServices = nullptr;

IMaterialsPanelServices& MaterialsPanelServices() {
  static TNullMaterialsPanelServices none;
  return gMaterialsPanelServices ? *gMaterialsPanelServices : none;
}

void TNullMaterialsPanelServices::TakeLyrParam(const TLyrParamDrop&) {}
