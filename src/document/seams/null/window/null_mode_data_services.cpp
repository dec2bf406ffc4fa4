#include "document/seams/null/window/null_mode_data_services.h"

#include "common/frame/main_frame.h"

IModeDataServices* gModeDataServices = nullptr;

IModeDataServices& ModeDataServices() {
  static TNullModeDataServices none;
  return gModeDataServices ? *gModeDataServices : none;
}

void TNullModeDataServices::DropRelief() {}

// The Frames panel's share goes through the main frame, which holds the panel.
void TNullModeDataServices::DropMill() {
  if (gMainFrame) gMainFrame->DropFramePanelData();
}

void TNullModeDataServices::DropEngrave() {
  if (gMainFrame) gMainFrame->DropFramePanelData();
}

// The information bar's share goes through the main frame, which holds the bar.
void TNullModeDataServices::ResetModeViews() {
  if (gMainFrame) gMainFrame->ResetInfoBar();
}
