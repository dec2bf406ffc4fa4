/*
 * Answers material-set queries from a fallback while gMaterialTableServices is null; selecting a
 * set changes nothing that the queries return.
 */
#include "document/seams/null_material_table_services.h"

IMaterialTableServices* gMaterialTableServices = nullptr;

IMaterialTableServices& MaterialTableServices() {
  static TNullMaterialTableServices none;
  return gMaterialTableServices ? *gMaterialTableServices : none;
}

// The same default-constructed view is returned for whatever set is asked for.
TMaterialSetView TNullMaterialTableServices::GetMaterialSet(int) { return {}; }

bool TNullMaterialTableServices::IsVectorMaterialSet() { return false; }

void TNullMaterialTableServices::SetActiveMaterialSet(bool) {}

bool TNullMaterialTableServices::SelectMaterialSet(const TLayer*) { return false; }

void TNullMaterialTableServices::FindLayerMaterial(int) {}
