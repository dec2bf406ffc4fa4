#include "toolpath/services/vec_import_stand_in.h"

#include "common/frame/message_boxes.h"
#include "common/texts/caption_ids.h"
#include "document/clipboard/metafile/colour_layer_files.h"
#include "document/layers/layer_pictures.h"

namespace {
// The user is told that the file cannot be opened yet, rather than seeing an open fail without
// a word.
void SayVecImportNotBuilt(const std::string& path) {
  constexpr int importNotBuilt = 61104;
  ErrorWinStr(FormatPathText(importNotBuilt, path), STR_CAPTION_WARNING);
}
}  // namespace

int TVecImportStandIn::ImportVecFile(const std::string& path, bool, bool, std::string&, int&,
                                     int32_t&, int32_t&, int& errorId) {
  SayVecImportNotBuilt(path);
  errorId = 0;
  return 0;
}

int TVecImportStandIn::ConvertDxfToGCode(const std::string& dxfPath, const std::string&) {
  SayVecImportNotBuilt(dxfPath);
  return 1;
}

std::string TVecImportStandIn::MakeVecLayerFileName(int colour, const std::string& layoutPath) {
  return ColourLayerFileName(colour, layoutPath);
}
