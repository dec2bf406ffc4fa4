/*
 * Derives the flag from the machine mode, testing milling first; other modes give 0.
 */
#include "work/cstart/contour_tip.h"

#include "common/frame/state_queries.h"
#include "common/options/options_record.h"

int GetMachineOptFlag() {
  if (IsMillMode()) return XOptions.MillContTipOfs;
  if (IsEngraveMode()) return IsLaserEngrave() ? 1 : 0;
  return 0;
}
