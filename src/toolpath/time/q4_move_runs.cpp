#include "toolpath/time/q4_move_runs.h"

namespace {
// On the heap, made on a thread's first estimate: every thread of the program would otherwise
// carry them. Made without clearing the moves' words and lengths, which an empty stretch does
// not show.
thread_local std::unique_ptr<TQ4MoveRuns> tRuns;
}  // namespace

TQ4MoveRuns& TQ4MoveRuns::ForThread(const TQ4Params& q) {
  if (!tRuns || !(tRuns->Params == q)) {
    tRuns.reset(new TQ4MoveRuns);
    tRuns->Params = q;
  }
  return *tRuns;
}
