#include "common/system/thread_priority.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace {

// The thread's nice value as the scheduler reports it.
int OwnNice() {
  errno = 0;
  return getpriority(PRIO_PROCESS, 0);
}

// A background thread lies a few steps below the thread that started it, not at the bottom, and
// never beyond the last step.
TEST(ThreadPriority, ABackgroundThreadLiesAFewStepsBelowItsStarter) {
  const int starter = OwnNice();
  int before = 0, after = 0;
  std::thread([&] {
    before = OwnNice();
    SetLowestThreadPriority();
    after = OwnNice();
  }).join();
  EXPECT_EQ(before, starter);
  EXPECT_EQ(after, std::min(before + 5, 19));
  EXPECT_EQ(OwnNice(), starter);  // the starter keeps its own
}

}  // namespace
