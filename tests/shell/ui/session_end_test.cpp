/*
 * Checks that a CSessionEnd, while it lives, turns SIGTERM, SIGHUP and SIGINT into its
 * EndRequested signal, and that destroying it brings back the earlier handlers. The tests raise
 * real signals in their own process, so each raise must come while the object stands.
 */
#include "shell/ui/session_end.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QSignalSpy>

namespace {

// With a null new action sigaction only reports the current handler and changes nothing.
void (*HandlerOf(int sig))(int) {
  struct sigaction now {};
  sigaction(sig, nullptr, &now);
  return now.sa_handler;
}

}  // namespace

TEST(SessionEnd, TermHupAndCtrlCReachTheUserInterfaceThreadInsteadOfEndingTheProcess) {
  CSessionEnd end;
  QSignalSpy spy(&end, &CSessionEnd::EndRequested);
  ASSERT_EQ(raise(SIGTERM), 0);
  ASSERT_TRUE(spy.wait(2000));
  EXPECT_EQ(spy.count(), 1);
  ASSERT_EQ(raise(SIGHUP), 0);
  ASSERT_EQ(raise(SIGTERM), 0);
  // One wait may see one or both emissions, so the count decides, within about two seconds.
  for (int i = 0; i < 20 && spy.count() < 3; ++i) spy.wait(100);
  EXPECT_EQ(spy.count(), 3);
  ASSERT_EQ(raise(SIGINT), 0);
  for (int i = 0; i < 20 && spy.count() < 4; ++i) spy.wait(100);
  EXPECT_EQ(spy.count(), 4);
}

TEST(SessionEnd, TheEarlierHandlersComeBackAfterwards) {
  void (*before)(int) = HandlerOf(SIGTERM);
  void (*beforeInt)(int) = HandlerOf(SIGINT);
  {
    CSessionEnd end;
    EXPECT_NE(HandlerOf(SIGTERM), before);
    EXPECT_NE(HandlerOf(SIGHUP), SIG_DFL);
    EXPECT_NE(HandlerOf(SIGINT), beforeInt);
  }
  EXPECT_EQ(HandlerOf(SIGTERM), before);
  EXPECT_EQ(HandlerOf(SIGINT), beforeInt);
}
