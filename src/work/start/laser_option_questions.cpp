/*
 * Checks the options before laser work and offers to correct them. Both questions return 1 only if
 * nothing had to change: a Yes writes the new values to XOptions, flags them for the worker and
 * opens the options page, yet still returns 0, so the operator must start again.
 */
#include "work/start/laser_option_questions.h"

#include <cstdint>
#include <mutex>

#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/frame/warn_questions.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "link/worker/work_thread.h"

namespace {

constexpr int kLaserDefaultsText = 1039, kLaserSensorText = 1040, kBoardKText = 1219;
constexpr int kLaserStepX = 1600;  // 0.1 mm in 1/16000 mm
constexpr int kLaserDefaultsPage = 13, kLaserSensorPage = 21;
// Settings-difference bits of the first word: X step, laser, power source; the laser sensor.
constexpr int32_t kLaserDefaultsDif = 0x44001, kLaserSensorDif = 0x10000;

// The difference word is shared with the worker thread, hence the lock; OR keeps the bits set
// earlier.
void MarkSettingsChanged(int32_t bits) {
  std::lock_guard lock(gWorkThread.WorkLock);
  gWorkThread.Results.SetDifWords[0] |= bits;
}

void OpenOptions(int page) {
  if (gMainFrame) gMainFrame->RunOptionsDlg(page);
}

}  // namespace

int AskLaserDefaultOptions() {
  TOptions& o = XOptions;
  if (!o.IsShowWarnLaserOptions || o.LaserType == 1) return 1;
  if (o.StepX == kLaserStepX && o.Pwr != 0) return 1;
  const int answer = RunWarnChangeOptionsDlg(LoadStr(kLaserDefaultsText), {}, true, false);
  // No accepts the options as they stand; a cancelled dialog falls through to 0 with nothing
  // changed.
  if (answer == IDNO) return 1;
  if (answer == IDYES) {
    o.StepX = kLaserStepX;
    o.Pwr = 1;
    MarkSettingsChanged(kLaserDefaultsDif);
    OpenOptions(kLaserDefaultsPage);
  }
  return 0;
}

int AskLaserSensorOn() {
  TOptions& o = XOptions;
  // Tested before the sensor switch, so this board is refused even with the sensor on.
  if (o.BoardIC == 0) {
    ErrorWinId(kBoardKText, STR_CAPTION_WARNING);
    return 0;
  }
  if (o.IsLaserScan) return 1;
  if (RunWarnChangeOptionsDlg(LoadStr(kLaserSensorText), {}, false, true) == IDYES) {
    o.IsLaserScan = 1;
    MarkSettingsChanged(kLaserSensorDif);
    OpenOptions(kLaserSensorPage);
  }
  return 0;
}
