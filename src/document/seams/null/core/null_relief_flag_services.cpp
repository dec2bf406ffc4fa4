/*
 * Forwards the relief flag to installed services, or drops it while none are set.
 */
#include "document/seams/null/core/null_relief_flag_services.h"

IReliefFlagServices* gReliefFlagServices = nullptr;

IReliefFlagServices& ReliefFlagServices() {
  static TNullReliefFlagServices none;
  return gReliefFlagServices ? *gReliefFlagServices : none;
}

void TNullReliefFlagServices::SetReliefDetail61() {}
