/*
 * Lends each thread its own memo of timed moves.
 */
#include "toolpath/time/q4_move_memo.h"

namespace {
thread_local TQ4MoveMemo tMemo;
}  // namespace

TQ4MoveMemo& TQ4MoveMemo::ForThread(const TQ4Params& q) {
  TQ4MoveMemo& m = tMemo;
  if (!(m.Params == q)) {
    // Old entries would still match, as their key omits the settings.
    for (TEntry& e : m.Entries) e = TEntry{};
    m.Params = q;
  }
  return m;
}
