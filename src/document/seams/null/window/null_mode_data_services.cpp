#include "document/seams/null/window/null_mode_data_services.h"

IModeDataServices* gModeDataServices = nullptr;

IModeDataServices& ModeDataServices() {
  static TNullModeDataServices none;
  return gModeDataServices ? *gModeDataServices : none;
}

void TNullModeDataServices::DropRelief() {}

void TNullModeDataServices::DropMill() {}

void TNullModeDataServices::DropEngrave() {}

void TNullModeDataServices::ResetModeViews() {}
