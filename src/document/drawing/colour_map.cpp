#include "document/drawing/colour_map.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "common/frame/message_boxes.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_table.h"

namespace {

constexpr int MSG_TOO_MANY_COLOURS = 1324;

}  // namespace

void ResetPasteColourMap() {
  TLayers& t = *gLayers;
  t.NColours = 1;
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
  if (count >= MAX_N_COLOURS) return 0;
  t.Colours[static_cast<size_t>(count)] = static_cast<int32_t>(colour);
  t.NColours = count + 1;
  return count;
}

int MapColoursToLayers() {
  TLayers& t = *gLayers;
  if (!XOptions.IsDxfLyrColor || t.NColours < 1 || t.NColours > MAX_N_COLOURS) return 0;
  // (colour, use) by use from high to low; equal uses stay in index order.
  std::vector<std::pair<int32_t, int32_t>> list;
  for (int i = 0; i < MAX_N_COLOURS && static_cast<int>(list.size()) < t.NColours; ++i) {
    const int32_t use = t.ColourUse[static_cast<size_t>(i)];
    if (use == 0) continue;
    const auto at = std::find_if(list.begin(), list.end(),
                                 [use](const auto& p) { return p.second < use; });
    list.insert(at, {t.Colours[static_cast<size_t>(i)], use});
  }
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
  for (size_t k = 0; k < list.size(); ++k) {
    t.Colours[k] = list[k].first;
    t.ColourUse[k] = list[k].second;
  }
  return static_cast<int>(list.size());
}

int OrderEntitiesByColour(std::vector<TDxf>& records, bool byColour, bool) {
  if (records.size() < 2 || !byColour) return 0;
  const TLayers& t = *gLayers;
  const int layers = std::clamp<int>(t.NColours, 0, MAX_N_LAYERS);
  auto from = records.begin();
  for (int k = 0; k < layers; ++k) {
    const int32_t colour = t.Colours[static_cast<size_t>(k)];
    from = std::stable_partition(from, records.end(),
                                 [colour](const TDxf& r) { return r.Colour == colour; });
  }
  return 0;
}
