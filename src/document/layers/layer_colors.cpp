// Display colours of vector layers, and the layers' materials found by colour or by name.

#include <cstdlib>

#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "document/layers/layer_colors.h"
#include "document/seams/layers_panel_services.h"
#include "document/seams/material_table_services.h"
#include "document/seams/panel_services.h"
#include "document/layers/layer_table.h"
#include "document/previews/screen_palette.h"

void TLayer::SetColor(uint32_t colour) {
  if (!IsUsed() || !IsVector()) return;
  Color = colour;
  uint32_t shown = colour & 0xffffff;
  // Only the shown colour turns white; Color keeps its 0, so UpdateVecLyrColors can work out the
  // shown colour afresh from the option's present value.
  if (shown == 0 && XOptions.CanvasColor == 0) shown = 0xffffff;
  for (int k = 0; k < 4; ++k) {
    uint32_t& entry = gScreenPalette[static_cast<size_t>(VecPaletteIndex(Slot, 0) + k)];
    entry = (entry & 0xff000000u) | shown;
  }
}

void UpdateVecLyrColors() {
  for (TLayer& l : gLayers->Layers) l.SetColor(l.Color);
}

// Adds up the differences of the three colour bytes, 0 to 765 in all; the top byte is ignored.
// 0x102030 against 0x112233 gives 1 + 2 + 3 = 6.
int ColourDistance(uint32_t a, uint32_t b) {
  int sum = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    sum += std::abs(static_cast<int>(a >> shift & 0xff) - static_cast<int>(b >> shift & 0xff));
  return sum;
}

int AssignVecLyrMaterials() {
  if (!XOptions.IsDxfLyrColor) return 0;
  TLayers& t = *gLayers;
  const TMaterialSetView table = MaterialTableServices().GetMaterialSet(1);
  int assigned = 0;
  for (int pos = 0; pos < t.Count; ++pos) {
    TLayer* l = t.GetLyrAt(pos);
    if (!l || !l->IsVector() || !table.Materials) continue;
    for (int i = 0; i < table.Count; ++i) {
      // The first entry within 16 wins, not the nearest, so the table's order decides between
      // similar colours.
      if (ColourDistance(table.Materials[i].Color, l->Color) > 16) continue;
      MoveMaterial(l->Material, table.Materials[i]);
      l->MaterialIndex = i;
      ++assigned;
      break;
    }
  }
  if (assigned) {
    LayersPanelServices().RepaintLyrRow(-1);
    PanelServices().UpdateToolDlgs(ALL_PANELS, PANEL_ALL_AND_ENABLE);
  }
  return assigned;
}

void RelinkLyrMaterials() {
  IMaterialTableServices& s = MaterialTableServices();
  TLayers& t = *gLayers;
  // The loop selects a material set for each layer it relinks, so the kind of set in force before
  // is noted here and made active again at the end.
  const bool wasVector = s.IsVectorMaterialSet();
  for (int pos = 0; pos < t.Count; ++pos) {
    TLayer* l = t.GetLyrAt(pos);
    if (!l || l->MaterialIndex == -1) continue;
    s.SelectMaterialSet(l);
    const TMaterialSetView table = s.GetMaterialSet(-1);
    // Stands unless a name matches below; the layer's own material is not touched either way. The
    // first of several equal names is taken.
    l->MaterialIndex = -2;
    for (int i = 0; i < table.Count && table.Materials; ++i)
      if (MaterialNamesEqual(table.Materials[i].Name, l->Material.NameStr())) {
        l->MaterialIndex = i;
        break;
      }
  }
  s.SetActiveMaterialSet(wasVector);
}
