/*
 * Picks the fallback feeds from the options, with the loaded layer's material replacing the
 * milling feed while engraving; the rapid feed has no such replacement.
 */
#include "toolpath/model/mode_feeds.h"

#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "document/layers/layer_flags.h"
#include "document/layers/layer_table.h"
#include "raster/material/material.h"
#include "toolpath/model/toolpath.h"

namespace {
constexpr int kFeedWithoutFrame = 10000;
}  // namespace

const TMaterial* LoadedLayerMaterial() {
  const int slot = gToolpath.Layer;
  if (XOptions.Mode != MD_ENGRAVE || !gLayers || slot < 0 || slot >= MAX_N_LAYERS) return nullptr;
  return &gLayers->GetLyr(slot).Material;
}

int DefaultWorkFeed() {
  // Tested first, so without a main frame neither options nor layers are read.
  if (!gMainFrame) return kFeedWithoutFrame;
  const TMaterial* m = LoadedLayerMaterial();
  return m ? m->VecFeed : XOptions.MillV;
}

int RapidFeed() { return gMainFrame ? XOptions.MillVFast : kFeedWithoutFrame; }
