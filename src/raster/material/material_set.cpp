/*
 * Manages a fixed array of materials in which the first Count slots are in use. Adding copies a
 * material with its tables, while removing shifts later entries down and frees the vacated slot,
 * so the used slots stay contiguous.
 */
#include "raster/material/material_set.h"

#include <string>
#include <utility>

int TMaterialSet::Find(std::string_view name) const {
  for (int i = 0; i < Count; ++i)
    if (MaterialNamesEqual(Materials[static_cast<size_t>(i)].Name, name)) return i;
  return -1;
}

bool TMaterialSet::IsLoneNewMaterial() const {
  return Count == 1 && Materials[0].IsNewMaterial();
}

bool TMaterialSet::Append(const TMaterial& m) {
  if (IsFull()) return false;
  MoveMaterial(Materials[static_cast<size_t>(Count)], m);
  ++Count;
  return true;
}

void TMaterialSet::Remove(int i) {
  if (i < 0 || i >= Count) return;
  for (int k = i; k + 1 < Count; ++k)
    Materials[static_cast<size_t>(k)] = std::move(Materials[static_cast<size_t>(k + 1)]);
  // Lowered first, so that Count indexes the vacated slot: removing entry 1 of 5 moves 2..4 to
  // 1..3 and frees slot 4.
  --Count;
  FreeMaterial(Materials[static_cast<size_t>(Count)]);
}

void TMaterialSet::Clear() {
  for (TMaterial& m : Materials) FreeMaterial(m);
  Count = 0;
  CurIndex = 0;
}

void TMaterialSet::ResetToDefault(bool vectorTable, const TOptions& o) {
  // SetDefaultMaterial relies on a zeroed material, which Clear provides.
  Clear();
  Materials[0].SetDefaultMaterial(vectorTable, o);
  Count = 1;
}

void CopyMaterialSet(TMaterialSet& to, const TMaterialSet& from) {
  // Without this, Clear would wipe the source of a self-copy.
  if (&to == &from) return;
  to.Clear();
  for (int i = 0; i < from.Count; ++i)
    MoveMaterial(to.Materials[static_cast<size_t>(i)], from.Materials[static_cast<size_t>(i)]);
  to.Count = from.Count;
  to.CurIndex = from.CurIndex;
}
