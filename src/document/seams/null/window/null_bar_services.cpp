/*
 * Lets callers report work time and progress without checking for a bar, because a null
 * gBarServices selects empty methods.
 */
#include "document/seams/null/window/null_bar_services.h"

IBarServices* gBarServices = nullptr;

IBarServices& BarServices() {
  static TNullBarServices none;
  return gBarServices ? *gBarServices : none;
}

void TNullBarServices::ShowWorkTime(int64_t) {}

void TNullBarServices::SetWorkTimeLabel(const std::string&) {}

void TNullBarServices::ShowDonePercent(int) {}
