#include "document/seams/null/window/null_doc_frame_services.h"

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_pictures.h"

IDocFrameServices* gDocFrameServices = nullptr;

IDocFrameServices& DocFrameServices() {
  static TNullDocFrameServices none;
  return gDocFrameServices ? *gDocFrameServices : none;
}

bool TNullDocFrameServices::SetWorkMode(int mode) {
  if (mode < 0 || mode > 2) return false;
  XOptions.Mode = mode;
  return true;
}

bool TNullDocFrameServices::SetLayoutView(bool on) { return !on; }

bool TNullDocFrameServices::IsShutdownRequested() { return false; }

bool TNullDocFrameServices::IsBusy() { return false; }

void TNullDocFrameServices::PauseForShutdown() {}

bool TNullDocFrameServices::ConfirmCloseTools() { return true; }

bool TNullDocFrameServices::ApplyPendingTransform() { return true; }

int TNullDocFrameServices::AskLayerName(std::string&) {
  constexpr int notAvailableYet = 61001, layerNameDialog = 61107;
  ErrorWinStr(FormatPathText(notAvailableYet, LoadStr(layerNameDialog)), STR_CAPTION_WARNING);
  return IDCANCEL;
}

void TNullDocFrameServices::ClearWorkRegion() {}

// Reliefs are not built yet (docs/stand-ins.md): the user is told so instead of seeing an open
// fail without a word.
int TNullDocFrameServices::OpenRelief(const std::string& path, int& errorId, bool, bool) {
  constexpr int reliefNotBuilt = 61120;
  ErrorWinStr(FormatPathText(reliefNotBuilt, path), STR_CAPTION_WARNING);
  errorId = 0;
  return 0;
}
