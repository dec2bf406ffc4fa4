#include "shell/relief_filter_command.h"

#include "shell/command_ids.h"
#include "surface/relief/relief.h"

bool RunReliefFilterCommand(int id) {
  if (id != ID_APPLY_SURFACE_FILTER) return false;
  // A relief not open has nothing to filter; the command then does nothing.
  gRelief.SetFilterState(gRelief.FilterState == 0, false);
  return true;
}
