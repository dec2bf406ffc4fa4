// The information bar while a raster engraving runs on the simulated controller, as the
// operator watches it in a window of 1024 pixels: the elapsed time, the done percentage and the
// tool's coordinates change as the work goes on, the time left and the total show in hours and
// minutes, and every one of these shows whole in its field, none over its neighbour (the link
// errors at the end of the row may lie beyond a window this narrow: the bar cuts them off).

#include <gtest/gtest.h>

#include <QTimer>
#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include "link/worker/work_thread_wait.h"
#include "shell/command_ids.h"
#include "shell/ui/idle_hook.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/task_run_fixture.h"
#include "support/scripted_ui.h"
#include "support/ui/bar_watch.h"
#include "support/ui/run_loop.h"

namespace {

// Hours and minutes as the bar writes them.
bool IsHoursMinutes(const std::string& text) {
  return std::regex_match(text, std::regex(R"(\d\d : \d\d)"));
}

class InfoBarEngraving : public TTaskRunTest {};

TEST_F(InfoBarEngraving, TheTimesTheDonePercentageAndThePositionFollowARasterJob) {
  TScriptedUi ui;
  CMainFrame& f = OpenImpactJob(150);
  // The first idle step shows a first start's window maximised, at the size of the test's
  // screen: the operator's window of 1024 pixels comes after it.
  CIdleHook idle([&f] { f.OnIdleStep(); });
  ASSERT_TRUE(RunLoopUntil([&f] { return f.isMaximized(); }, std::chrono::seconds(90)));
  f.showNormal();
  f.resize(1024, 768);
  PressStartWhenAsked();
  TBarWatch watch(f.GetInfoBar());
  QTimer::singleShot(0, [&f] { f.OnCommand(ID_WORK_START); });
  const auto changed = [&watch] {
    watch.Sample();
    return watch.Changed(IDC_INFO_ELAPSED_S) && watch.Changed(IDC_INFO_PERCENT) &&
           watch.Changed(IDC_INFO_X) && watch.Changed(IDC_INFO_Y) &&
           IsHoursMinutes(watch.Now(IDC_INFO_REMAINING_HM)) &&
           watch.Now(IDC_INFO_TOTAL_HM) != "00 : 00";
  };
  EXPECT_TRUE(RunLoopUntil(changed, std::chrono::seconds(90)))
      << "elapsed " << watch.Now(IDC_INFO_ELAPSED_S) << ", done " << watch.Now(IDC_INFO_PERCENT)
      << ", left " << watch.Now(IDC_INFO_REMAINING_HM) << ", total "
      << watch.Now(IDC_INFO_TOTAL_HM);
  ASSERT_TRUE(RunLoopUntil(
      [&watch] {
        watch.Sample();
        return !TaskBusy();
      },
      std::chrono::seconds(90)))
      << "the task did not end";
  JoinWorkThread();
  EXPECT_EQ(watch.CutTexts(), std::vector<std::string>{});
  EXPECT_TRUE(ui.Shown().empty());
}

}  // namespace
