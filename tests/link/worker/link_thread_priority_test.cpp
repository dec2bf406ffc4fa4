/*
 * Checks the priority raise for the link thread by comparing the scheduling policy and nice value
 * of a thread before and after the call. Each request runs in a thread of its own, and the
 * reported result decides what must have changed, so the tests can pass whether or not the system
 * grants more priority.
 */
#include "link/worker/link_thread_priority.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace {

struct TThreadState {
  int Policy = -1;
  int Nice = 0;
};

TThreadState StateOfThisThread() {
  TThreadState s;
  sched_param param{};
  pthread_getschedparam(pthread_self(), &s.Policy, &param);
  errno = 0;
  // On Linux, PRIO_PROCESS with a thread id gives the nice value of that thread alone.
  s.Nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
  return s;
}

// The priority asked for in a thread of its own, with the thread's state before and after.
struct TAsked {
  TLinkPriority Got = TLinkPriority::Normal;
  TThreadState Before, After;
};

TAsked AskInFreshThread() {
  TAsked a;
  std::thread t([&a] {
    a.Before = StateOfThisThread();
    a.Got = RaiseLinkThreadPriority();
    a.After = StateOfThisThread();
  });
  // The thread writes to a by reference, so a may be read only after the join.
  t.join();
  return a;
}

TEST(LinkThreadPriority, WhatItReportsIsWhatTheThreadGot) {
  const TAsked a = AskInFreshThread();
  switch (a.Got) {
    case TLinkPriority::RealTime:
      EXPECT_EQ(a.After.Policy, SCHED_RR);
      break;
    case TLinkPriority::Nice:
      EXPECT_EQ(a.After.Policy, a.Before.Policy);
      // A lower nice value means a higher priority.
      EXPECT_LT(a.After.Nice, a.Before.Nice);
      break;
    case TLinkPriority::Normal:
      EXPECT_EQ(a.After.Policy, a.Before.Policy);
      EXPECT_EQ(a.After.Nice, a.Before.Nice);
      break;
  }
}

TEST(LinkThreadPriority, OnlyTheCallingThreadChanges) {
  const TThreadState before = StateOfThisThread();
  AskInFreshThread();
  const TThreadState after = StateOfThisThread();
  EXPECT_EQ(after.Policy, before.Policy);
  EXPECT_EQ(after.Nice, before.Nice);
}

}  // namespace
