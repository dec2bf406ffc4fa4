#include "document/open/open_color_layers.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "common/frame/message_boxes.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_add.h"
#include "document/layers/layer_table.h"
#include "document/seams/vec_import_services.h"
#include "raster/pictures/img_file.h"

namespace {

constexpr int MSG_SOME_COLOURS_FAILED = 1321;  // "Can't open %d color marked layers from %d"

// A colour table entry as the screen takes it: red and blue change places, the top byte goes.
uint32_t ScreenColour(int32_t entry) {
  const auto e = static_cast<uint32_t>(entry);
  return ((e & 0xff) << 16) | (e & 0xff00) | ((e >> 16) & 0xff);
}

// Adds the colour's vector file as a layer at the colour's origin; false when it cannot.
bool AddColourLayer(int colour, const std::string& layoutPath) {
  std::string path = VecImportServices().MakeVecLayerFileName(colour, layoutPath);
  if (path.empty()) return false;
  std::unique_ptr<TImgFile> file = TImgFile::Open(path, true);
  if (!file) return false;
  const int slot = gLayers->AddLyrFromFile(ADD_LYR_VECTOR, file, path, std::string(), nullptr);
  if (slot < 0) return false;
  TLayer& l = gLayers->GetLyr(slot);
  const auto& origin = gLayers->ColourOrigins[static_cast<size_t>(colour)];
  l.X = origin[0];
  l.Y = origin[1];
  l.SetColor(ScreenColour(gLayers->Colours[static_cast<size_t>(colour)]));
  return true;
}

}  // namespace

int OpenColorLayers(const std::string& layoutPath) {
  unlink(layoutPath.c_str());
  if (!gLayers->MakeLayout(layoutPath)) return 0;
  const int total = std::min<int>(gLayers->NColours, MAX_N_COLOURS);
  int failed = 0;
  for (int i = 0; i < total; ++i)
    if (!AddColourLayer(i, layoutPath)) ++failed;
  if (failed == total) return 0;
  if (failed > 0) {
    const std::string format = LoadStr(MSG_SOME_COLOURS_FAILED);
    std::vector<char> text(format.size() + 32);
    std::snprintf(text.data(), text.size(), format.c_str(), failed, total);
    ErrorWinStr(text.data(), STR_CAPTION_WARNING);
  }
  return 1;
}
