#include <algorithm>

#include "common/frame/clock.h"
#include "document/seams/toolpath_services.h"
#include "link/worker/work_thread.h"
#include "work/exec/work_exec.h"
#include "work/monitor/work_monitor.h"

void ResetWorkMonitor() {
  TWorkExec& e = gWorkExec;
  e.WorkStateFrameSaved = -1;
  e.ReliefPointsSaved = 0;
  if (!gWorkThread.Command.IsVecWork) return;
  e.MillLenSaved = 0;
  e.MillSaveTick = Clock().TickMs();
  // The length done counts the run's own moves: from the selection's first command on, the
  // moves before a resume line included once the first report sums them up.
  int begin = -1, end = -1;
  ToolpathServices().GetToolpathSelRange(begin, end);
  e.MillLenDone = 0;
  e.MillLenIndex = std::max(begin, 0);
}
