#pragma once
// The material tables without the core's services (docs/stand-ins.md, "Without a window"):
// each table holds the default material alone, the raster one stays active, and no layer's
// material is looked up or changed.

#include "document/seams/material_table_services.h"

class TNullMaterialTableServices : public IMaterialTableServices {
 public:
  TMaterialSetView GetMaterialSet(int set) override;
  bool IsVectorMaterialSet() override;
  void SetActiveMaterialSet(bool vector) override;
  bool SelectMaterialSet(const TLayer* layer) override;
  void FindLayerMaterial(int slot) override;
  void OnMaterialChanged(TLayer& layer, const TMaterial& material) override;
  int FixLayerMaterialSteps(bool& currentChanged) override;
};
