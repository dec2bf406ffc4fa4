/*
 * Answers the document's questions to its frame when gDocFrameServices is null. Most answers are
 * constants that let the caller carry on, while the work mode is written to the shared XOptions
 * and a relief is passed on to ReliefDocServices.
 */
#include "document/seams/null/window/null_doc_frame_services.h"

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_pictures.h"
#include "document/seams/relief_doc_services.h"

IDocFrameServices* gDocFrameServices = nullptr;

IDocFrameServices& DocFrameServices() {
  static TNullDocFrameServices none;
  return gDocFrameServices ? *gDocFrameServices : none;
}

// Modes 0 to 2 are stored; -1 or 3 returns false and leaves XOptions.Mode as it was.
bool TNullDocFrameServices::SetWorkMode(int mode) {
  if (mode < 0 || mode > 2) return false;
  XOptions.Mode = mode;
  return true;
}

// Tells whether the request holds: switching off succeeds because the view is already off,
// switching on fails.
bool TNullDocFrameServices::SetLayoutView(bool on) { return !on; }

bool TNullDocFrameServices::IsShutdownRequested() { return false; }

bool TNullDocFrameServices::IsBusy() { return false; }

void TNullDocFrameServices::PauseForShutdown() {}

bool TNullDocFrameServices::ConfirmCloseTools() { return true; }

bool TNullDocFrameServices::ApplyPendingTransform() { return true; }

int TNullDocFrameServices::AskLayerName(std::string&) {
  constexpr int notAvailableYet = 61001, layerNameDialog = 61107;
  // The text of 61107 is loaded first and inserted into the message 61001.
  ErrorWinStr(FormatPathText(notAvailableYet, LoadStr(layerNameDialog)), STR_CAPTION_WARNING);
  return IDCANCEL;
}

void TNullDocFrameServices::ClearWorkRegion() {}

// Without a main frame the relief opens all the same, with nothing on screen to refresh.
int TNullDocFrameServices::OpenRelief(const std::string& path, int& errorId, bool newRelief, bool) {
  // The last flag is dropped here; the result and errorId come from the relief services.
  return ReliefDocServices().OpenRelief(path, errorId, newRelief);
}
