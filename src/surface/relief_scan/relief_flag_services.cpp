/*
 * Records the detail-61 report by setting a flag on gRelief.
 */
#include "surface/relief_scan/relief_flag_services.h"

#include "surface/relief/relief.h"

void TReliefFlagServices::SetReliefDetail61() { gRelief.IsDetail61 = 1; }
