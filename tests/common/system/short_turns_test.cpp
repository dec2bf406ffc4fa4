#include "common/system/short_turns.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <thread>

namespace {

// The calling thread's scheduling as the system reports it.
struct TTurns {
  int Policy = -1;
  int Nice = 0;
  uint64_t Runtime = 0;
};

TTurns OwnTurns() {
  struct {
    uint32_t Size, Policy;
    uint64_t Flags;
    int32_t Nice;
    uint32_t Priority;
    uint64_t Runtime, Deadline, Period;
  } a{};
  TTurns t;
  if (syscall(SYS_sched_getattr, 0, &a, sizeof a, 0) != 0) return t;
  t.Policy = static_cast<int>(a.Policy);
  t.Nice = a.Nice;
  t.Runtime = a.Runtime;
  return t;
}

// The turns a thread asked for are what it got, its policy and nice stay, and it gets its own
// turns back at the end; threads that did not ask keep theirs.
TEST(ShortTurns, AThreadTakesShortTurnsWhileItAsksAndItsOwnAfter) {
  const TTurns starter = OwnTurns();
  TTurns before, during, after;
  bool taken = false;
  std::thread([&] {
    // A nice of its own: the ask must not reset it to the process's.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 3);
    before = OwnTurns();
    {
      const TShortTurns turns;
      taken = turns.IsShort();
      during = OwnTurns();
    }
    after = OwnTurns();
  }).join();
  EXPECT_EQ(before.Nice, 3);
  EXPECT_EQ(during.Policy, before.Policy);
  EXPECT_EQ(during.Nice, 3);
  if (taken)
    EXPECT_EQ(during.Runtime, TShortTurns::kTurnNs);
  else
    EXPECT_EQ(during.Runtime, before.Runtime);
  EXPECT_EQ(after.Policy, before.Policy);
  EXPECT_EQ(after.Nice, 3);
  EXPECT_EQ(after.Runtime, before.Runtime);
  const TTurns now = OwnTurns();
  EXPECT_EQ(now.Runtime, starter.Runtime);
  EXPECT_EQ(now.Nice, starter.Nice);
}

// A real-time thread keeps its own scheduling: turns are the normal policies' to ask.
TEST(ShortTurns, ARealTimeThreadIsLeftAsItIs) {
  bool realTime = false, taken = true;
  TTurns before, during;
  std::thread([&] {
    sched_param param{};
    param.sched_priority = sched_get_priority_min(SCHED_RR);
    realTime = pthread_setschedparam(pthread_self(), SCHED_RR, &param) == 0;
    before = OwnTurns();
    const TShortTurns turns;
    taken = turns.IsShort();
    during = OwnTurns();
  }).join();
  if (!realTime) GTEST_SKIP() << "the system gives this process no real-time threads";
  EXPECT_FALSE(taken);
  EXPECT_EQ(during.Policy, SCHED_RR);
  EXPECT_EQ(during.Runtime, before.Runtime);
}

}  // namespace
