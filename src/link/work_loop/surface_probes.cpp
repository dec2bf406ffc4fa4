#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "link/exchange/mx_confirm.h"
#include "link/exchange/mx_link.h"
#include "link/exchange/mx_protocol.h"
#include "link/work_loop/wait_steps.h"
#include "surface/seams/relief_scan_services.h"
#include "link/worker/work_thread.h"

namespace {

// The controller's probe buffer holds this many heights, and so does the worker's 20000-byte
// surface buffer.
constexpr int64_t MAX_SURF_PROBES = 10000;

// A run of n heights (n not 0) from the cursor's cell lies inside the grid, its last cell too.
bool RunFits(const TReliefCursor& c, int32_t n) {
  if (c.Row < 0 || c.Row >= c.Rows || c.Col < 0 || c.Col >= c.Columns) return false;
  const int64_t last = static_cast<int64_t>(c.Col) + (n > 0 ? n - 1 : n + 1);
  return last >= 0 && last < c.Columns;
}

void RefuseRun(const TReliefCursor& c, int32_t n) {
  char line[160];
  std::snprintf(line, sizeof line,
                "ACT_SCAN error: probe run outside the relief: column %d, count %d, row %d, "
                "grid %d x %d\n",
                c.Col, n, c.Row, c.Columns, c.Rows);
  gWorkThread.Log(line, true);
  SetMxLinkError(MX_ERR_BAD_DATA);
}

// A run the controller sends must land inside the relief's grid; otherwise it is refused
// before it is confirmed, and nothing of it is stored.
bool CheckRun(int32_t n) {
  TReliefCursor c;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    c = ReliefScanServices().GetCursor();
  }
  if (RunFits(c, n)) return true;
  RefuseRun(c, n);
  return false;
}

// Each height goes into its cell of the current row unless the cell was measured already in
// this run; the relief then records the run and counts its points.
bool StoreRun(const std::vector<int16_t>& heights, int32_t n) {
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  IReliefScanServices& relief = ReliefScanServices();
  const TReliefCursor c = relief.GetCursor();
  if (!RunFits(c, n)) {
    RefuseRun(c, n);
    return false;
  }
  const int32_t step = n > 0 ? 1 : -1;
  for (size_t i = 0; i < heights.size(); ++i) {
    const int32_t col = c.Col + static_cast<int32_t>(i) * step;
    if (relief.GetHeight(col, c.Row) != 0) continue;
    relief.SetHeight(col, c.Row, heights[i]);
    relief.SetLastHeight(heights[i]);
  }
  relief.AddScanPoint(c.Col, c.Row, n);
  relief.AddScannedPoints(static_cast<int32_t>(heights.size()));
  w.Loop.NScanZ = 0;
  return true;
}

// The heights probed after a move or stop: their signed count, the heights, the confirmation.
bool ReadSurfaceProbes() {
  TraceEp(506);
  int32_t n = 0;
  if (!ReadMxReplyInt32(n)) return false;
  const int64_t count = std::llabs(static_cast<int64_t>(n));
  if (count > MAX_SURF_PROBES) {
    gWorkThread.Log("ACT_SCAN error: NScanZ > LASERSCANZ_HUB_SZ\n", true);
    SetMxLinkError(MX_ERR_BAD_DATA);
    return false;
  }
  std::vector<int16_t> heights(static_cast<size_t>(count));
  if (count != 0) {
    std::vector<uint8_t> bytes(heights.size() * 2);
    TraceEp(507);
    if (!MxReadReply(static_cast<int>(bytes.size()), bytes.data())) return false;
    for (size_t i = 0; i < heights.size(); ++i)
      heights[i] = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    if (!CheckRun(n)) return false;
  }
  TraceEp(508);
  if (!SendMxConfirmWord() || !MxReadAck()) return false;
  return count == 0 || StoreRun(heights, n);
}

}  // namespace

bool ProcessWaitSurf(TWaitLocals& l, uint8_t& act, TActData& data) {
  TWorkThread& w = gWorkThread;
  l.WFrame = 0;
  l.Request.WFrameCur = 0;
  l.Request.Request = 0;
  const bool paused = l.Pause.RasterPause != 0;
  const bool resuming = paused && l.Pause.MxResumeFlag != 0;
  act = ACT_NULL;
  data = TActData{};
  if (!paused || resuming) {
    std::lock_guard lock(w.WorkLock);
    ReliefScanServices().ProcessActScan(act, data);
  }
  if (resuming) data.Flags |= AF_RESUME;
  TraceEp(505);
  if (!SendAction(act, data)) return false;
  if ((act == ACT_MOVE || act == ACT_STOP) && !ReadSurfaceProbes()) return false;
  if (resuming) l.Pause = TPauseBlock{};
  return true;
}
