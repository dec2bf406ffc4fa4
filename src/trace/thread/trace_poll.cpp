/*
 * Guards the periodic call of the trace check with a few tests of the program's state, so that the
 * check runs only when a trace could be wanted.
 */
#include "trace/thread/trace_poll.h"

#include "common/frame/state_queries.h"
#include "document/layers/layer_table.h"
#include "document/seams/work_thread_services.h"
#include "trace/thread/trace_check.h"
#include "trace/trace_services.h"

bool PollBmpTrace() {
  if (!IsEngraveMode() || !gLayers) return false;
  const TLayer* l = gLayers->GetLyrAt(-1);
  if (!l || !l->Img.IsMapped()) return false;
  if (WorkThreadServices().IsWorkRunning(true) || IsStone() || IsTraceCheckSuspended()) return false;
  // With flags 0 the new build is not waited for, but a stale one is stopped first, which can hold
  // the caller for about 1500 ms. The result is dropped: true means only that the check was made.
  CheckIfBmpTraceExists(0, -1);
  return true;
}
