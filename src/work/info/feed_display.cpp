// The feed on the information bar: while milling in mm/min with as many decimals as make it
// readable, elsewhere in mm/s; and what a change of the feed override does.

#include <cmath>
#include <cstdint>
#include <mutex>

#include "common/frame/state_queries.h"
#include "common/math/rounding.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/units/units.h"
#include "document/seams/mill_view_services.h"
#include "document/seams/toolpath_services.h"
#include "link/work_loop/work_state_steps.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "work/exec/work_exec.h"
#include "work/monitor/monitor_worker.h"
#include "work/frame/work_frame.h"
#include "work/info/info_bar_ids.h"
#include "work/info/info_bar_outputs.h"
#include "work/info/info_text.h"
#include "work/monitor/toolpath_segment.h"

namespace {

constexpr double kFeedShownMax = 500.0;  // mm/s
constexpr double kNoLength = 0.0001;

// The feed in force at the line's first command (micrometres per second), slowed so that no
// axis of the first move at or after it runs faster than its highest milling speed.
int LimitedLineFeed(IToolpathServices& path, int first) {
  double feed = path.GetToolpathFeedAt(first);
  const int vmax[3] = {XOptions.MillVMax_X, XOptions.MillVMax_Y, XOptions.MillVMax_Z};
  TToolpathCmd c;
  for (int i = first; path.GetToolpathCmd(i, c); ++i) {
    if (!IsMoveCmd(c)) continue;
    const int16_t steps[3] = {c.Dx, c.Dy, c.Dz};
    double part[3];
    double len2 = 0;
    for (int k = 0; k < 3; ++k) {
      part[k] = static_cast<double>(int64_t{steps[k]} * path.GetToolpathStepLen(k) / 16);
      len2 += part[k] * part[k];
    }
    const double len = std::sqrt(len2);
    if (len > kNoLength) {
      for (int k = 0; k < 3; ++k) {
        const double share = feed * std::fabs(part[k]) / len;
        if (part[k] != 0 && share > vmax[k]) feed = vmax[k] * feed / share;
      }
    }
    break;
  }
  return RoundToInt(feed);
}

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
  // The feed in force at the listing's current line; 0 without a toolpath or without a command
  // of that line.
  IToolpathServices& path = ToolpathServices();
  double feed = 0;
  if (path.GetToolpathLineCount() > 0) {
    int top = 0, cursor = 0;
    MillViewServices().GetListingPos(top, cursor);
    const int line = top + cursor;
    const int first = path.GetToolpathLineFirstCmd(line);
    if (first >= 0) feed = LimitedLineFeed(path, first) / MKM_PER_MM;
  }
  ShowFeed(feed);
}
