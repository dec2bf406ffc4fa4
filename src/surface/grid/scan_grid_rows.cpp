// The scan grid's side of the rows the controller scans: the positions of a scan frame's row and
// the heights that come back for it.

#include <cstdlib>
#include <string>

#include "common/frame/state_queries.h"
#include "common/log/log.h"
#include "common/log/log_sink.h"
#include "common/math/rounding.h"
#include "common/motion/step_dividers.h"
#include "common/motion/timer_periods.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "surface/grid/scan_grid.h"
#include "surface/grid/scan_offset.h"
#include "surface/grid/scan_rows.h"
#include "trace/frames/frame.h"

namespace {

constexpr int16_t GRID_ROW_FRAME = 5;

// The lines of one row go to the shared log as one piece, without a time stamp.
void SendRowLog(const std::string& text) {
  if (text.empty()) return;
  if (TLogSinkProc sink = gLogSink.load()) sink(text.c_str(), false, false);
}

void EnsureRoom(std::vector<int32_t>& buf, int32_t n) {
  if (buf.size() < static_cast<size_t>(n)) buf.resize(static_cast<size_t>(n), 0);
}

}  // namespace

int TScanGrid::SetScanBufX(const TFrame& frame, int32_t& nxOut) {
  nxOut = 0;
  if (frame.kind != GRID_ROW_FRAME || frame.line >= ny) return 0;
  if (frame.line < 0) return 1;
  if (!IsOpen()) return 0;
  TScanRowGeometry g;
  g.StepLenX = GetAxisStepLen(AXIS_X);
  g.LeftSteps = g.StepLenX > 0 ? RoundToInt(static_cast<double>(Rect[0]) / g.StepLenX) : 0;
  g.OfsXSteps = GetScanOffset().XSteps;
  g.MaxEntries = GetMaxWorkRowBytes();
  EnsureRoom(BufX, g.MaxEntries);
  std::string log;
  const int ok = FillScanRowX(Point(0, frame.line), nx, frame, g, BufX.data(), nxOut,
                              IsLogOn() ? &log : nullptr);
  SendRowLog(log);
  return ok;
}

int TScanGrid::ReadScanBufZ(int32_t sgy, int32_t nz) {
  if (nz == 0) return 1;
  const int64_t n = std::llabs(static_cast<int64_t>(nz));
  if (sgy < 0 || sgy >= ny || n > GetMaxWorkRowBytes() || !IsOpen() ||
      BufZ.size() < static_cast<size_t>(n))
    return 0;
  TScanZConversion c;
  c.Laser = IsSurfMode() || IsLaserScan();
  c.KLdMkm = XOptions.K_ld_mkm;
  c.StepLenZ = GetAxisStepLen(AXIS_Z);
  std::string log;
  const int ok =
      StoreScanRowZ(Point(0, sgy), nx, sgy, BufZ.data(), nz, c, IsLogOn() ? &log : nullptr);
  SendRowLog(log);
  return ok;
}
