/*
 * Tells whether the worker or the magnet test is occupied and gives it a limited time to finish.
 * The wait polls the same busy test it starts with, and if that still holds at the end it shows an
 * error naming the commands.
 */
#include "link/worker/work_thread_wait.h"

#include <cstdio>
#include <string>

#include "common/frame/clock.h"
#include "common/frame/message_boxes.h"
#include "common/texts/string_table.h"
#include "common/frame/ui_services.h"
#include "link/mgtest/mg_test_engine.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"

namespace {

constexpr uint32_t POLL_STEP_MS = 100;
constexpr int TEXT_WAITING = 405;
constexpr int TEXT_PREVIOUS_RUNS = 407;
constexpr int TEXT_MAGNET_RUNS = 408;

}  // namespace

int IsWorkThreadBusy(bool checkWork, bool checkMagnet) {
  if (checkWork && (IsWorkThreadActive() || gWorkThread.RKbd.IsRKbdThread)) return 1;
  return checkMagnet && !gMgTest.IsIdle() ? 1 : 0;
}

int WaitWorkThreadEnd(uint32_t timeMs, int newMCmd, bool checkMagnet) {
  if (IsWorkThreadBusy(true, checkMagnet)) {
    Ui().SetStatusText(LoadStr(TEXT_WAITING));
    const uint32_t start = Clock().TickMs();
    Clock().SleepMs(POLL_STEP_MS);
    // The first sleep comes before the time check, so even a timeMs of 0 waits one step of 100 ms.
    while (IsWorkThreadBusy(true, checkMagnet) && Clock().TickMs() - start < timeMs)
      Clock().SleepMs(POLL_STEP_MS);
  }
  // Asked afresh, so work that ended during the last sleep counts as free.
  if (!IsWorkThreadBusy(true, checkMagnet)) return 1;
  // When both are busy, the magnet test's message wins.
  const bool magnet = checkMagnet && !gMgTest.IsIdle();
  const std::string format = LoadStr(magnet ? TEXT_MAGNET_RUNS : TEXT_PREVIOUS_RUNS);
  char text[512];
  std::snprintf(text, sizeof text, format.c_str(), static_cast<unsigned>(newMCmd),
                static_cast<unsigned>(gWorkThread.Command.MCmd.load()));
  ErrorWin(text);
  return 0;
}
