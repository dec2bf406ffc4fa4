// The feed on the information bar: while milling in mm/min with as many decimals as make it
// readable, elsewhere in mm/s; and what a change of the feed override does.

#include <mutex>

#include "common/frame/state_queries.h"
#include "common/texts/append_format.h"
#include "document/seams/mill_view_services.h"
#include "document/seams/toolpath_services.h"
#include "link/protocol/work_state_steps.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "work/exec/work_exec.h"
#include "work/monitor/monitor_worker.h"
#include "work/frame/work_frame.h"
#include "work/info/info_bar_ids.h"
#include "work/info/info_bar_outputs.h"
#include "work/info/info_text.h"

namespace {

constexpr double kFeedShownMax = 500.0;  // mm/s

std::string FormatFeed(double feed) {
  if (!IsMillMode()) return FormatF("%.2lf", feed);
  const double perMinute = feed * 60;
  const int decimals = perMinute >= 100 ? 0 : perMinute >= 10 ? 1 : 2;
  return FormatF("%.*lf", decimals, perMinute);
}

}  // namespace

void ShowFeed(double feed) {
  if (!WorkFrame().HasInfoBar()) return;
  if (feed > kFeedShownMax) feed = kFeedShownMax;
  SetInfoTextIfChanged(IDC_INFO_FEED, FormatFeed(feed));
}

void ShowLineFeed() {
  if (!WorkFrame().HasInfoBar()) return;
  TWorkThread& w = gWorkThread;
  {
    std::lock_guard lock(w.WorkLock);
    if (IsWorkRunning(true)) {
      // The work thread sends the new override at its next exchange; one the controller
      // reported is not sent back to it.
      if (IsWorkStateSaveJob() && gWorkExec.IsFeedOvrFromMx)
        w.Loop.MThPcMask.fetch_or(static_cast<int>(MTH_SPEED));
      return;
    }
  }
  // The toolpath model is not built and its seam answers no command of a line, so the feed in
  // force at the listing's current line is shown without the limits of the axes' maximum
  // milling speeds for the line's first move (docs/stand-ins.md); 0 without a toolpath.
  IToolpathServices& path = ToolpathServices();
  double feed = 0;
  if (path.GetToolpathLineCount() > 0) {
    int top = 0, line = 0;
    MillViewServices().GetListingPos(top, line);
    feed = path.GetToolpathFeedAt(line) / 60.0;
  }
  ShowFeed(feed);
}
