#include "toolpath/time/q4_move_runs.h"

namespace {
// On the heap, made on a thread's first estimate: every thread of the program would otherwise
// carry them.
thread_local std::unique_ptr<TQ4MoveRuns> tRuns;
}  // namespace

TQ4MoveRuns& TQ4MoveRuns::ForThread(const TQ4Params& q) {
  if (!tRuns || !(tRuns->Params == q)) {
    tRuns = std::make_unique<TQ4MoveRuns>();
    tRuns->Params = q;
  }
  return *tRuns;
}
