#include "shell/ui/idle_hook.h"
#include "support/ui/run_loop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

// Runs the event loop for the time given, as the program's own loop would.
}  // namespace

TEST(IdleHook, RunsOnceTheQueueIsEmptyAndThenWaitsForTheNextEvent) {
  int steps = 0;
  CIdleHook hook([&] { ++steps; });
  RunLoop(300);
  // The quit timer's own event may give one more pass, but an idle loop does not spin.
  EXPECT_GE(steps, 1);
  EXPECT_LE(steps, 3);

  const int before = steps;
  RunLoop(200);
  EXPECT_LE(steps - before, 3);
}

TEST(IdleHook, EveryBatchOfEventsIsFollowedByAPass) {
  int steps = 0;
  CIdleHook hook([&] { ++steps; });
  RunLoop(50);
  const int before = steps;
  QTimer ticker;
  ticker.start(20);
  RunLoop(400);
  ticker.stop();
  // About twenty ticks, each followed by its pass.
  EXPECT_GE(steps - before, 5);
  EXPECT_LE(steps - before, 45);
}

TEST(IdleHook, NoPassWhileAModalWindowRuns) {
  int steps = 0;
  CIdleHook hook([&] { ++steps; });
  RunLoop(50);
  QDialog dialog;
  int during = -1;
  QTimer::singleShot(0, &dialog, [&] {
    const int start = steps;
    QTimer::singleShot(200, &dialog, [&, start] {
      during = steps - start;
      dialog.reject();
    });
  });
  dialog.exec();
  EXPECT_EQ(during, 0);
}
