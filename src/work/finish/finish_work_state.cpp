/*
 * Rewrites a loaded work state as file 0, marked as stopped; if loading fails, nothing is deleted
 * or saved.
 */
#include "work/finish/finish_work_state.h"

#include <cstdio>

#include "link/work_state/work_state_services.h"
#include "work/exec/work_exec.h"

void KeepStoppedWorkState(const std::string& path) {
  if (!LoadWorkState(path.c_str(), 0)) return;
  std::remove(GetWorkStateFileName(1).c_str());
  TWorkState& ws = *gWorkExec.WorkStateBuf;
  ws.IsStopExit = 1;
  SaveWorkState(ws, 0);
}
