// The times, the done percentage, the frame and the link-error count of running work.

#include "work/info/info_bar_outputs.h"

#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/texts/dates.h"
#include "link/worker/work_thread.h"
#include "materials/legend/legend_state.h"
#include "materials/legend/legend_values.h"
#include "work/exec/work_exec.h"
#include "work/frame/work_frame.h"
#include "work/info/info_bar_ids.h"
#include "work/info/info_text.h"

namespace {

// A time of -1 leaves its read-out untouched, while 0 is shown as a time.
constexpr int64_t kLeaveField = -1;

void ShowHoursMinutes(int id, int64_t hours, int minutes, const char* format) {
  // The cast matches %d, which expects an int and not a 64-bit value.
  SetInfoTextIfChanged(id, FormatF(format, static_cast<int>(hours), minutes));
}

}  // namespace

void ShowWorkTime(int64_t elapsedMs, int64_t remainingMs, int64_t totalMs) {
  if (!WorkFrame().HasInfoBar()) return;
  int64_t hours = 0;
  int minutes = 0, seconds = 0;
  if (elapsedMs != kLeaveField) {
    // Elapsed time fills two controls, so the hours and minutes end in a colon that leads on to
    // the seconds.
    SplitMsToHms(elapsedMs, hours, minutes, seconds);
    ShowHoursMinutes(IDC_INFO_ELAPSED_HM, hours, minutes, "%02d : %02d :");
    SetInfoTextIfChanged(IDC_INFO_ELAPSED_S, FormatF("%02d", seconds));
  }
  if (remainingMs != kLeaveField) {
    SplitMsToHms(remainingMs, hours, minutes, seconds);
    ShowHoursMinutes(IDC_INFO_REMAINING_HM, hours, minutes, "%02d : %02d");
  }
  if (totalMs != kLeaveField) {
    SplitMsToHms(totalMs, hours, minutes, seconds);
    // The total is a promise: a started minute counts whole.
    if (seconds > 0 && ++minutes == 60) {
      minutes = 0;
      ++hours;
    }
    ShowHoursMinutes(IDC_INFO_TOTAL_HM, hours, minutes, "%02d : %02d");
  }
}

void ResetWorkDisplay() {
  if (!WorkFrame().HasInfoBar()) return;
  ShowWorkTime(0, 0, 0);
  // Endless milling counts the link's errors over all its rounds.
  if (IsMillMode() && gWorkExec.IsProcessEndless) return;
  // The count and its read-out are cleared together, so the bar does not keep showing errors of
  // the previous work.
  gWorkThread.Link.RsErrCount = 0;
  ShowRsErrCount(0);
}

void SetWorkPercent(int32_t percent) {
  if (percent < 0) percent = 0;
  if (percent > 100) percent = 100;
  // The legend comes before the bar test, so it gets the percentage even without an information
  // bar. The limits above apply to both.
  if (IsLegendShown()) FormatInfoField(percent, LEG_DONE, false);
  if (!WorkFrame().HasInfoBar()) return;
  SetInfoTextIfChanged(IDC_INFO_PERCENT, FormatF("%3d %%", percent));
}

void UpdateInfoBarItems(int32_t frame) {
  if (!WorkFrame().HasInfoBar()) return;
  std::string pass;
  // With a repeat pass the pass number follows the frame: frame 12 reads "12/1" in the first pass
  // and "12/2" in the second, otherwise just "12".
  if (XOptions.IsRepeatPass) pass = FormatF("/%d", gWorkExec.IsSecondPass ? 2 : 1);
  SetInfoTextIfChanged(IDC_INFO_FRAME, FormatF("%d%s", frame, pass.c_str()));
}

void ShowRsErrCount(int32_t count) {
  if (!WorkFrame().HasInfoBar()) return;
  SetInfoTextIfChanged(IDC_INFO_RS_ERRORS, FormatF("RS= %d", count));
}
