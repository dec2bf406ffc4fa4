#include "common/system/short_turns.h"

#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The scheduler's attributes of a thread, as the system calls lay them out (their first
// version); the C library of some systems has no call for them.
struct TSchedAttr {
  uint32_t Size = sizeof(TSchedAttr);
  uint32_t Policy = 0;
  uint64_t Flags = 0;
  int32_t Nice = 0;
  uint32_t Priority = 0;
  uint64_t Runtime = 0;  // for the normal policies, the length of the thread's turn
  uint64_t Deadline = 0;
  uint64_t Period = 0;
};
static_assert(sizeof(TSchedAttr) == 48);

// The one flag of the thread's own that a change keeps: threads it starts do not take its
// scheduling.
constexpr uint64_t kResetOnFork = 0x01;

bool GetAttr(TSchedAttr& a) { return syscall(SYS_sched_getattr, 0, &a, sizeof a, 0) == 0; }

// The thread's turn set to runtime, its policy and nice kept.
bool SetTurn(TSchedAttr a, uint64_t runtime) {
  a.Size = sizeof a;
  a.Flags &= kResetOnFork;
  a.Runtime = runtime;
  return syscall(SYS_sched_setattr, 0, &a, 0) == 0;
}

}  // namespace

TShortTurns::TShortTurns() {
  TSchedAttr a;
  // Only the normal policies take a turn's length; a real-time thread keeps its own.
  if (!GetAttr(a) || (a.Policy != SCHED_OTHER && a.Policy != SCHED_BATCH)) return;
  Was = a.Runtime;
  if (!SetTurn(a, kTurnNs)) return;
  // A scheduler without turns of a thread's own accepts the call and ignores the length.
  TSchedAttr now;
  Taken = GetAttr(now) && now.Runtime == kTurnNs;
  if (!Taken) SetTurn(a, Was);
}

TShortTurns::~TShortTurns() {
  TSchedAttr a;
  if (Taken && GetAttr(a)) SetTurn(a, Was);
}
