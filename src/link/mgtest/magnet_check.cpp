/*
 * Runs the engine just long enough to find a magnet stream left over and to end it. An idle engine
 * gets a short listening run; one already running is only listened to and stopped.
 */
#include "link/mgtest/magnet_check.h"

#include "common/frame/clock.h"
#include "common/frame/message_boxes.h"
#include "common/texts/caption_ids.h"
#include "document/seams/view_services.h"
#include "link/mgtest/mg_test_engine.h"

namespace {

constexpr uint32_t CHECK_RUN_MS = 500;
constexpr uint32_t OPEN_POLL_MS = 30;
constexpr uint32_t OPEN_WAIT_MS = 3000;
constexpr uint32_t LISTEN_MS = 350;
constexpr int TEXT_CANT_START = 400;
constexpr int TEXT_CANT_STOP = 356;

}  // namespace

bool RunMagnetCheck(bool showFailure) {
  TWaitCursor cursor;
  TMgTest& t = gMgTest;
  if (t.IsIdle() && !t.Start(CHECK_RUN_MS)) {
    ErrorWinId(TEXT_CANT_START, STR_CAPTION_ERROR);
    return false;
  }
  IClock& clock = Clock();
  const uint32_t start = clock.TickMs();
  while (t.State() == MG_STATE_STARTING && clock.TickMs() - start < OPEN_WAIT_MS)
    clock.SleepMs(OPEN_POLL_MS);
  if (t.State() == MG_STATE_READING) clock.SleepMs(LISTEN_MS);
  // Up to three bytes count as strays; from four on the stop also asks for the exit byte.
  const bool idle = t.Stop(t.ReceivedCount() > MG_STREAM_MIN_BYTES);
  if (!idle && showFailure) ErrorWinId(TEXT_CANT_STOP, STR_CAPTION_WARNING);
  return idle;
}
