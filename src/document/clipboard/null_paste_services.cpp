#include "document/clipboard/null_paste_services.h"

#include "common/frame/ui_services.h"

IPasteServices* gPasteServices = nullptr;

IPasteServices& PasteServices() {
  static TNullPasteServices none;
  return gPasteServices ? *gPasteServices : none;
}

int TNullPasteServices::AskPasteLayerName(std::string&, bool, bool&) { return IDOK; }

bool TNullPasteServices::SplitVecPathToLayers(const TVecPath&, const std::string&) { return false; }
