#include "document/seams/null/core/null_material_table_services.h"

#include "common/options/options_record.h"
#include "raster/material/material.h"

IMaterialTableServices* gMaterialTableServices = nullptr;

IMaterialTableServices& MaterialTableServices() {
  static TNullMaterialTableServices none;
  return gMaterialTableServices ? *gMaterialTableServices : none;
}

// Each table holds the one default material a table is reset to, made with the options in
// force, so that a layer loaded now gets a material it can be engraved and traced with.
TMaterialSetView TNullMaterialTableServices::GetMaterialSet(int set) {
  static TMaterial defaults[2];
  const int vector = set == 1 ? 1 : 0;
  TMaterial& m = defaults[vector];
  FreeMaterial(m);
  m.SetDefaultMaterial(vector == 1, XOptions);
  return {&m, 1, 0};
}

bool TNullMaterialTableServices::IsVectorMaterialSet() { return false; }

void TNullMaterialTableServices::SetActiveMaterialSet(bool) {}

bool TNullMaterialTableServices::SelectMaterialSet(const TLayer*) { return false; }

void TNullMaterialTableServices::FindLayerMaterial(int) {}

void TNullMaterialTableServices::OnMaterialChanged(TLayer&, const TMaterial&) {}

int TNullMaterialTableServices::FixLayerMaterialSteps(bool& currentChanged) {
  currentChanged = false;
  return 0;
}
