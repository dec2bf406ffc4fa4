/*
 * Gives CombM for combined engraving without IsHiResComb, and 1 in other cases.
 */
#include "common/comb_layer.h"

#include "common/options_record.h"
#include "common/state_queries.h"
#include "raster/material.h"

int UsesCombLayer(const TMaterial& m) {
  if (IsEngraveMode() && m.MtMode == MT_COMBINED && !XOptions.IsHiResComb) return m.CombM;
  return 1;
}
