#include "options/machine_change.h"

#include "common/options/options_record.h"
#include "surface/grid/scan_grid.h"

bool DropScanGridOnMachineChange(const TOptions& opening, bool forceMachineStep) {
  if (!forceMachineStep && XOptions.SameMachinePart(opening)) return false;
  // The file goes even when no grid is open: it would be refused at its next opening anyway.
  gScanGrid.Close(true);
  return true;
}
