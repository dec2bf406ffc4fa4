/*
 * Finds the spindle-load services; the fallback keeps no state, so its base stays 0 whatever
 * percentage is passed in.
 */
#include "document/seams/null/core/null_spindle_load_services.h"

ISpindleLoadServices* gSpindleLoadServices = nullptr;

ISpindleLoadServices& SpindleLoadServices() {
  static TNullSpindleLoadServices none;
  return gSpindleLoadServices ? *gSpindleLoadServices : none;
}

int TNullSpindleLoadServices::SetSpindleLoadBase(int) { return 0; }

void TNullSpindleLoadServices::AddSpindleLoadSample(const TSpindleLoadState&) {}

void TNullSpindleLoadServices::DropSpindleLoad() {}
