#include "document/seams/null/core/null_vec_import_services.h"

#include "common/frame/message_boxes.h"
#include "common/texts/caption_ids.h"
#include "document/clipboard/metafile/colour_layer_files.h"
#include "document/layers/layer_pictures.h"

namespace {
// A core without the toolpath's import installed cannot convert the file: the user is told so
// instead of seeing an open fail without a word.
void SayImportNotBuilt(const std::string& path) {
  constexpr int importNotBuilt = 61104;
  ErrorWinStr(FormatPathText(importNotBuilt, path), STR_CAPTION_WARNING);
}
}  // namespace

IVecImportServices* gVecImportServices = nullptr;

IVecImportServices& VecImportServices() {
  static TNullVecImportServices none;
  return gVecImportServices ? *gVecImportServices : none;
}

int TNullVecImportServices::ImportVecFile(const std::string& path, bool, bool, std::string&,
                                          int&, int32_t&, int32_t&, int& errorId) {
  SayImportNotBuilt(path);
  errorId = 0;
  return 0;
}

// Converting a drawing needs the toolpath, which a core without its services has not installed.
int TNullVecImportServices::ConvertDxfToGCode(const std::string&, const std::string&) { return 1; }

std::string TNullVecImportServices::MakeVecLayerFileName(int colour,
                                                         const std::string& layoutPath) {
  return ColourLayerFileName(colour, layoutPath);
}
