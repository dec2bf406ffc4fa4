#pragma once
// A material table: 100 slots of which at most 99 are used, and the entry the operator chose
// last. The main frame keeps two, the raster table (0) and the vector table (1).

#include <array>
#include <string_view>

#include "raster/material/material.h"

constexpr int MATERIAL_SLOTS = 100;
constexpr int MAX_MATERIALS = MATERIAL_SLOTS - 1;

struct TMaterialSet {
  std::array<TMaterial, MATERIAL_SLOTS> Materials;
  int Count = 0;
  int CurIndex = 0;

  bool IsFull() const { return Count >= MAX_MATERIALS; }
  // The index of the material of that name (first 100 characters, ignoring case), or -1.
  int Find(std::string_view name) const;
  // Holds exactly one material, named "New_Material".
  bool IsLoneNewMaterial() const;
  // Appends a copy; false when the table is full.
  bool Append(const TMaterial& m);
  // Removes entry i; the later entries move down.
  void Remove(int i);
  // No material left; every slot freed.
  void Clear();
  // One default material, current index 0.
  void ResetToDefault(bool vectorTable, const TOptions& o);
};

// Copies every used entry, the count and the current index; the other slots are freed.
void CopyMaterialSet(TMaterialSet& to, const TMaterialSet& from);
