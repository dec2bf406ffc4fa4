// The tool's coordinates on the information bar, with the frame and the link-error count that
// the work status brings along.

#include <mutex>

#include "common/frame/state_queries.h"
#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/units/step_units.h"
#include "link/exchange/scan_log_queries.h"
#include "link/work_state/work_offsets.h"
#include "link/worker/work_thread.h"
#include "trace/trace_kinds.h"
#include "views/toolpath_3d/trace_pos.h"
#include "work/frame/work_frame.h"
#include "work/info/info_bar_ids.h"
#include "work/info/info_bar_outputs.h"
#include "work/info/info_text.h"
#include "work/monitor/monitor_worker.h"

namespace {

constexpr double kMmPerInch = 25.4;
// The controller's word for no reading (the laser sensor's distance, an edge scan's Z).
constexpr int32_t kNoReading = 0x7FFF;
// The third value while an edge scan has no Z yet.
constexpr double kNoEdgeZ = -1000.0;

// The third value: the laser distance sensor's reading while it scans, no Z during an edge
// scan that has none, else Z.
double ThirdValue(const int32_t point[4], double zMm) {
  int trace = TR_NULL;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    trace = gWorkThread.Command.TaskTraceId;
  }
  if (IsSurfMode() || (trace == TR_SGRID && IsLaserScan())) {
    if (point[3] == kNoReading) return 0;
    return static_cast<double>(point[3]) * XOptions.K_ld_mkm / 1000;
  }
  if (ScanLogQueries().IsEdgeScanSet() && point[2] == kNoReading) return kNoEdgeZ;
  return zMm;
}

}  // namespace

void ShowWorkValues(double x, double y, double third) {
  if (!WorkFrame().HasInfoBar()) return;
  const bool inches = XOptions.IsInches != 0;
  if (inches) {
    x /= kMmPerInch;
    y /= kMmPerInch;
    third /= kMmPerInch;
  }
  const char* xyFormat = "%.1lf";
  const char* thirdFormat = "%.4lf";
  if (IsMillMode())
    xyFormat = thirdFormat = inches ? "%.4lf" : "%.3lf";
  else if (inches)
    xyFormat = "%.2lf";
  SetInfoTextIfChanged(IDC_INFO_X, FormatF(xyFormat, x));
  SetInfoTextIfChanged(IDC_INFO_Y, FormatF(xyFormat, y));
  SetInfoTextIfChanged(IDC_INFO_THIRD, FormatF(thirdFormat, third));
}

void ShowWorkPos(int32_t frame, const int32_t point[4], bool drawn) {
  if (!WorkFrame().HasInfoBar()) return;
  int32_t x = point[0], y = point[1];
  if (IsEngraveMode()) {
    std::lock_guard lock(gWorkThread.WorkLock);
    x += gWorkOffsets.PtOfsInfo.x;
    y += gWorkOffsets.PtOfsInfo.y;
  }
  const double xMm = StepsToMm(x, AXIS_X);
  const double yMm = StepsToMm(y, AXIS_Y);
  const double zMm = StepsToMm(point[2], AXIS_Z);
  ShowWorkValues(xMm, yMm, ThirdValue(point, zMm));
  if (drawn) {
    // The frames of a contour or a scan are no commands of the toolpath.
    const int32_t trace = GetTaskTraceId();
    DrawTracePos(frame, x, y, point[2], trace != TR_CONT && trace != TR_SGRID);
  }
  if (frame >= 0) UpdateInfoBarItems(frame);
  ShowRsErrCount(gWorkThread.Link.RsErrCount);
}
