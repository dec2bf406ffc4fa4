/*
 * Picks a layer's enlargement factor, with 1 as the neutral value for plain multiplication.
 */
#include "raster/material/comb_layer.h"

#include "common/options/options_record.h"
#include "common/frame/state_queries.h"
#include "raster/material/material.h"

int UsesCombLayer(const TMaterial& m) {
  if (IsEngraveMode() && m.MtMode == MT_COMBINED && !XOptions.IsHiResComb) return m.CombM;
  return 1;
}
