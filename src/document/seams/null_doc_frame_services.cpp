#include "document/seams/null_doc_frame_services.h"

<<<<<<< HEAD
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_pictures.h"
=======
#include <cstdio>
#include <vector>

#include "common/frame/message_boxes.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"

namespace {
// Reliefs are not built yet (docs/stand-ins.md): the user is told so instead of seeing an open
// fail without a word.
constexpr int MSG_RELIEF_NOT_BUILT = 61120;
constexpr int MSG_CAPTION_WARNING = 811;
}  // namespace
>>>>>>> doc-open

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

<<<<<<< HEAD
int TNullDocFrameServices::AskLayerName(std::string&) {
  constexpr int notAvailableYet = 61001, layerNameDialog = 61107, captionWarning = 811;
  ErrorWinStr(FormatPathText(notAvailableYet, LoadStr(layerNameDialog)), captionWarning);
  return IDCANCEL;
=======
void TNullDocFrameServices::ClearWorkRegion() {}

int TNullDocFrameServices::OpenRelief(const std::string& path, int& errorId, bool, bool) {
  const std::string format = LoadStr(MSG_RELIEF_NOT_BUILT);
  std::vector<char> text(format.size() + path.size() + 1);
  std::snprintf(text.data(), text.size(), format.c_str(), path.c_str());
  ErrorWinStr(text.data(), MSG_CAPTION_WARNING);
  errorId = 0;
  return 0;
>>>>>>> doc-open
}
