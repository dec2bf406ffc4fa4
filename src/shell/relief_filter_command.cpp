#include "shell/relief_filter_command.h"

#include "shell/command_ids.h"
#include "surface/relief/relief.h"
#include "work/info/relief_spin_guard.h"

bool RunReliefFilterCommand(int id) {
  if (id != ID_APPLY_SURFACE_FILTER) return false;
  // A relief not open has nothing to filter; the command then does nothing.
  if (!gRelief.IsOpen()) return true;
  gRelief.SetFilterState(gRelief.FilterState == 0, false);
  NoteLongReliefOp();
  return true;
}
