#pragma once
// What the layer table asks of the material tables: the raster and the vector table, which of
// them is active, and looking a layer's material up. The core's services install the material
// tables (materials/material_tables); without them the do-nothing version
// (null/core/null_material_table_services.h) answers with the default material alone.

struct TMaterial;
class TLayer;

// One material table as the layer table reads it: its entries, their count and the current
// index.
struct TMaterialSetView {
  const TMaterial* Materials = nullptr;
  int Count = 0;
  int CurIndex = 0;
};

class IMaterialTableServices {
 public:
  virtual ~IMaterialTableServices() = default;
  // The raster (0) or vector (1) material table, or the active one (-1).
  virtual TMaterialSetView GetMaterialSet(int set) = 0;
  // The active material table is the vector one.
  virtual bool IsVectorMaterialSet() = 0;
  // Makes the active material table the raster or the vector one.
  virtual void SetActiveMaterialSet(bool vector) = 0;
  // The active table follows the layer's vector flag; false when the layer is not used.
  virtual bool SelectMaterialSet(const TLayer* layer) = 0;
  // Looks the slot's material up in its table and keeps the difference mask (-1: current).
  virtual void FindLayerMaterial(int slot) = 0;
  // Gives the layer the material (a pasted copy) and applies what the change shapes.
  virtual void OnMaterialChanged(TLayer& layer, const TMaterial& material) = 0;
  // Fits the step of every used raster layer's material to the machine's Y step, marks what
  // changed as modified and tells the user how many; the count, and whether the current
  // layer's changed.
  virtual int FixLayerMaterialSteps(bool& currentChanged) = 0;
};

extern IMaterialTableServices* gMaterialTableServices;

// The installed services, or the do-nothing ones.
IMaterialTableServices& MaterialTableServices();
