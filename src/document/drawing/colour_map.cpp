/*
 * Gathers colours in the layer table, ranks them by use and groups a drawing's records
 * accordingly. The steps share NColours, Colours and ColourUse, and ColourUse changes its meaning
 * on the way: use counts before MapColoursToLayers, layer keys after it. OrderEntitiesByColour
 * therefore needs the mapping done first, and a second mapping would take keys for counts.
 */
#include "document/drawing/colour_map.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "common/frame/escape_key.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/drawing/aci_palette.h"
#include "document/drawing/entity_sort.h"
#include "document/layers/layer_table.h"
#include "document/seams/toolpath_services.h"

namespace {

constexpr int MSG_TOO_MANY_COLOURS = 1324;
constexpr int STR_SORTING_ENTITIES = 653;  // "Sorting entities..."

}  // namespace

void ResetPasteColourMap() {
  TLayers& t = *gLayers;
  t.NColours = 1;
  // Later entries may keep old values: GetColourIndex searches only the first NColours and
  // overwrites an entry when it appends.
  std::fill(t.Colours.begin(), t.Colours.begin() + MAX_N_LAYERS, 0);
  t.ColourUse.fill(0);
  for (auto& origin : t.ColourOrigins) origin = {0, 0};
  t.IsDxfColours = 0;
}

int GetColourIndex(uint32_t colour) {
  TLayers& t = *gLayers;
  const int count = std::clamp<int>(t.NColours, 0, MAX_N_COLOURS);
  for (int i = 0; i < count; ++i)
    if (static_cast<uint32_t>(t.Colours[static_cast<size_t>(i)]) == colour) return i;
  // A full table sends further colours to index 0, the first colour. Use counts are not touched
  // here.
  if (count >= MAX_N_COLOURS) return 0;
  t.Colours[static_cast<size_t>(count)] = static_cast<int32_t>(colour);
  t.NColours = count + 1;
  return count;
}

int MapColoursToLayers() {
  TLayers& t = *gLayers;
  if (!XOptions.IsDxfLyrColor || t.NColours < 1 || t.NColours > MAX_N_COLOURS) return 0;
  // (key, use) by use from high to low; equal uses stay in index order. A drawing's colour is
  // keyed by its DXF number, which is its index; a pasted one by the colour itself.
  std::vector<std::pair<int32_t, int32_t>> list;
  // For DXF colours with uses 5, 0, 9, 5 and NColours 3, the list becomes keys 2, 0, 3: the unused
  // number is skipped and the equal uses stay in index order.
  for (int i = 0; i < MAX_N_COLOURS && static_cast<int>(list.size()) < t.NColours; ++i) {
    const int32_t use = t.ColourUse[static_cast<size_t>(i)];
    if (use == 0) continue;
    const int32_t key = t.IsDxfColours ? i : t.Colours[static_cast<size_t>(i)];
    const auto at =
        std::find_if(list.begin(), list.end(), [use](const auto& p) { return p.second < use; });
    list.insert(at, {key, use});
  }
  // The list now holds all that is needed, so both tables can be refilled. They stay cleared when
  // the list is empty or too long.
  t.ColourUse.fill(0);
  t.Colours.fill(0);
  if (list.empty()) return 0;
  if (list.size() > static_cast<size_t>(MAX_N_LAYERS)) {
    const std::string format = LoadStr(MSG_TOO_MANY_COLOURS);
    std::vector<char> text(format.size() + 16);
    std::snprintf(text.data(), text.size(), format.c_str(), MAX_N_LAYERS);
    ErrorWinStr(text.data(), STR_CAPTION_WARNING);
    return 0;
  }
  // From here on the use table holds each layer's key and the colour table its colour.
  for (size_t k = 0; k < list.size(); ++k) {
    const int32_t key = list[k].first;
    t.ColourUse[k] = key;
    t.Colours[k] = t.IsDxfColours ? static_cast<int32_t>(AciToRgb(key)) : key;
  }
  // The count is only returned, not stored in NColours, from which OrderEntitiesByColour takes its
  // number of layers.
  return static_cast<int>(list.size());
}

int OrderEntitiesByColour(std::vector<TDxf>& records, bool byColour, bool sort) {
  if (records.size() < 2) return 0;
  const int32_t tolerance = static_cast<int32_t>(ToolpathServices().GetToolpathMinStepMkm());
  if (!byColour) {
    if (!sort) return 0;
    std::string text = LoadStr(STR_SORTING_ENTITIES);
    AppendPressEscText(text);
    Ui().SetStatusText(text);
    return SortDxfEntities(records, 0, records.size(), tolerance);
  }
  const TLayers& t = *gLayers;
  const int layers = std::clamp<int>(t.NColours, 0, MAX_N_LAYERS);
  size_t blockStart = 0;
  // Records coloured 1, 2, 1, 3 with layer keys 2, 1 become 2, 1, 1, 3, and blockStart moves from
  // 0 to 1 to 3.
  for (int k = 0; k < layers; ++k) {
    const int32_t key = t.ColourUse[static_cast<size_t>(k)];
    // The layer's records gather in their read order; the others keep theirs behind them.
    const auto blockEnd =
        std::stable_partition(records.begin() + static_cast<std::ptrdiff_t>(blockStart),
                              records.end(), [key](const TDxf& r) { return r.Colour == key; });
    const size_t length = static_cast<size_t>(blockEnd - records.begin()) - blockStart;
    // An interrupted sort ends the loop at once, leaving the later layers ungathered.
    if (sort && length >= 2)
      if (const int code = SortDxfEntities(records, blockStart, length, tolerance)) return code;
    blockStart += length;
  }
  return 0;
}
