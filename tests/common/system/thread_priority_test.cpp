#include "common/system/thread_priority.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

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

struct TThreadState {
  int Policy = -1;
  int Nice = 0;
};

TThreadState StateOfThisThread() {
  TThreadState s;
  sched_param param{};
  pthread_getschedparam(pthread_self(), &s.Policy, &param);
  errno = 0;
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
