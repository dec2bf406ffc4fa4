/*
 * Picks file and layer names for pasted data that do not collide with existing ones. Both searches
 * try numbers in rising order and return an empty string when they run out, which their callers
 * treat as failure. Layer names are compared with the layer table, untitled names with the disk.
 */
#include "document/clipboard/paste_names.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>

#include "common/files/path_names.h"
#include "common/files/user_folders.h"
#include "common/frame/ui_services.h"
#include "common/texts/append_format.h"
#include "common/texts/string_table.h"
#include "document/clipboard/clip_state.h"
#include "document/clipboard/paste_services.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"

namespace {

constexpr int STR_LAYER_N = 488;

std::string Lower(std::string s) {
  // The cast to unsigned char matters: std::tolower is undefined for negative values other than
  // EOF.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool Exists(const std::string& path) {
  // lstat does not follow links, so a dangling link also counts as taken.
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string DefaultPasteLayerName() {
  const std::string format = LoadStr(STR_LAYER_N);
  for (int n = 1; n <= 999; ++n) {
    const std::string name = FormatF(format.c_str(), n);
    bool taken = false;
    for (int pos = 0; pos < gLayers->Count && !taken; ++pos) {
      const TLayer* l = gLayers->GetLyrAt(pos);
      taken = l && Lower(l->Name) == Lower(name);
    }
    if (!taken) return name;
  }
  return {};
}

bool AskPasteLayerName(std::string& path, bool vector) {
  std::string name = DefaultPasteLayerName();
  bool crop = gClipState.CropOnPaste;
  // A cancel leaves both path and the stored crop choice as they were.
  if (PasteServices().AskPasteLayerName(name, vector, crop) != IDOK || name.empty()) return false;
  if (!vector) gClipState.CropOnPaste = crop;
  // A layout /d/sign with the name layer3 gives /d/sign__layer3.bmp for a picture.
  path = RemoveFileExt(gLayers->LayoutPath) + "__" + name + (vector ? ".kvx" : ".bmp");
  return true;
}

std::string FreeUntitledPath(const std::string& extension) {
  const std::string base = GetLastVisitedDir(LoadStr(STR_UNTITLED));
  if (!Exists(base + extension)) return base + extension;
  for (unsigned n = 1; n <= 99; ++n) {
    char number[8];
    std::snprintf(number, sizeof number, "%02u", n);
    const std::string path = base + number + extension;
    if (!Exists(path)) return path;
  }
  return {};
}

std::string SaveClipPictureAsUntitled(const std::string& picture) {
  const std::string path = FreeUntitledPath(".bmp");
  if (path.empty() || !CopyLyrFile(picture, path)) return {};
  return path;
}
