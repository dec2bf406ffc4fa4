/*
 * Shared helpers for applying a value: they read and check the number, find the material's table
 * entry, keep its difference bit current and refresh the panel.
 */
#include "materials/tones/tones_marks.h"

#include <cmath>

#include "common/frame/number_stepping.h"
#include "common/frame/panel_rules.h"
#include "document/seams/panel_services.h"
#include "materials/material_tables.h"
#include "raster/material/material.h"

namespace {

// Far beyond every field's range: larger numbers are typing mistakes, and would not convert.
constexpr double TONES_VALUE_LIMIT = 1e9;

}  // namespace

bool ReadApplyValue(int direct, double value, const TApplyInput& in, double& out) {
  if (direct) {
    out = value;
  } else {
    const std::optional<double> v = ParseEditNumber(in.Text, false);
    if (!v) return false;
    out = *v;
  }
  // On false, out may already hold the rejected number, so callers have to go by the result.
  return std::isfinite(out) && std::fabs(out) < TONES_VALUE_LIMIT;
}

const TMaterial* TonesTableEntry(int index) {
  if (index < 0) return nullptr;
  const TMaterialSet& s = MaterialTables().Set(0);
  if (index >= s.Count) return nullptr;
  return &s.Materials[static_cast<size_t>(index)];
}

void FollowMtDiff(const TMaterial& m, int index, uint32_t bit, int32_t TMaterial::*field) {
  const TMaterial* entry = TonesTableEntry(index);
  // Without an entry the mask stays untouched. With one, setting a field back to the entry's value
  // clears its bit again.
  if (!entry) return;
  uint32_t& mask = MaterialTables().MtDiffMask;
  if (m.*field != entry->*field)
    mask |= bit;
  else
    mask &= ~bit;
}

void ShowTonesValues(uint32_t bits) { PanelServices().UpdateToolDlgs(PANEL_TONES, bits); }
