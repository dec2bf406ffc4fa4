/*
 * Turns one row of scan points into X distances for the controller, and the controller's readings
 * back into heights. Both ways start at the row's first scan point and stop at the first point
 * that is not one, so reading k belongs to position k of that run. The sign of the count carries
 * the direction of travel between the two calls.
 */
#include "surface/grid/scan_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/math/rounding.h"
#include "surface/grid/scan_grid.h"
#include "trace/frames/frame.h"

namespace {

constexpr int16_t SCAN_ROW_FRAME = 5;

bool IsScanPoint(const TScanPoint& p) { return p.State == SGP_SCAN || p.State == SGP_SCAN_END; }

int32_t FirstScanPoint(const TScanPoint* row, int32_t points) {
  int32_t i = 0;
  while (i < points && !IsScanPoint(row[i])) ++i;
  return i;
}

void AppendF(std::string* log, const char* format, int a, int b, int c) {
  if (!log) return;
  char text[96];
  std::snprintf(text, sizeof text, format, a, b, c);
  *log += text;
}

}  // namespace

int32_t ScanStepsToMkm(int32_t raw, int32_t stepLenZ) {
  // With stepLenZ 400, a raw 100 is 100 * 400 / 16000 = 2.5 mm, so 2500.
  return RoundToInt(static_cast<double>(raw) * stepLenZ / 16000.0 * 1000.0);
}

int32_t ScanRawToMkm(int32_t raw, const TScanZConversion& c) {
  if (c.Laser) return ClampToInt(int64_t{raw} * c.KLdMkm);
  return ScanStepsToMkm(raw, c.StepLenZ);
}

int FillScanRowX(const TScanPoint* row, int32_t points, const TFrame& frame,
                 const TScanRowGeometry& g, int32_t* buf, int32_t& nx, std::string* log) {
  // Set before the checks, so every early return leaves an empty row.
  nx = 0;
  if (frame.kind != SCAN_ROW_FRAME) return 0;
  if (frame.line < 0) return 1;
  // The frame holds the drive's end, so its start is the end minus dx: x 5000 and dx 2000 give
  // 3000. With a scanner offset of 100 and a left edge at 1000, lo becomes 2100, and a point at
  // 2500 is stored as 400.
  const int64_t start = int64_t{frame.x} - frame.dx;
  const int64_t shift = int64_t{g.OfsXSteps} - g.LeftSteps;
  const int64_t lo = std::min<int64_t>(frame.x, start) + shift;
  const int64_t hi = std::max<int64_t>(frame.x, start) + shift;
  bool refused = false;
  int32_t count = 0;
  for (int32_t i = FirstScanPoint(row, points); i < points && IsScanPoint(row[i]); ++i) {
    const int64_t x = row[i].X;
    const int64_t bx = std::clamp(x, lo, hi);
    buf[count] = static_cast<int32_t>(bx - lo);
    if (bx != x) {
      AppendF(log, "SetScanBufX(), (bx != bx0): bx=%d, bx0=%d, nx=%d\n", static_cast<int>(bx),
              static_cast<int>(x), count);
      refused = std::llabs(bx - x) * static_cast<double>(g.StepLenX) / 16000.0 >=
                SCAN_ROW_CLAMP_LIMIT_MM;
    }
    // Reaching MaxEntries fails with nx still 0, so an accepted row has at most MaxEntries - 1
    // positions.
    if (++count >= g.MaxEntries) return 0;
  }
  if (frame.dx < 0 && count >= 2) std::reverse(buf, buf + count);
  nx = frame.dx < 0 ? -count : count;
  if (log) {
    AppendF(log, "BufScanX[%3d], sgy=%2d:", nx, frame.line, 0);
    for (int32_t i = 0; i < count; ++i) AppendF(log, " x[%2d]=%6d", i, buf[i], 0);
    *log += "\n";
  }
  // A refused row still leaves buf and nx filled.
  return refused ? 0 : 1;
}

int StoreScanRowZ(TScanPoint* row, int32_t points, int32_t sgy, int32_t* buf, int32_t nz,
                  const TScanZConversion& c, std::string* log) {
  if (nz == 0) return 1;
  const int32_t n = nz < 0 ? -nz : nz;
  // Undoes the reversal of FillScanRowX, so the readings match the order of the points again.
  if (nz < 0 && n >= 2) std::reverse(buf, buf + n);
  int32_t used = 0, gaps = 0;
  for (int32_t i = FirstScanPoint(row, points); i < points && IsScanPoint(row[i]) && used < n;
       ++i, ++used) {
    // A gap keeps the point's earlier height but still uses up its place, or later readings would
    // land on the wrong points.
    if (buf[used] == SCAN_RAW_NONE) {
      ++gaps;
      continue;
    }
    TScanGrid::StoreZ(row[i], ScanRawToMkm(buf[used], c));
  }
  // Ten readings for eight scan points leave used at 8 and fail; points left over after the last
  // reading do not.
  const int ok = used == n && gaps == 0 ? 1 : 0;
  if (log) {
    if (!ok) {
      char text[128];
      std::snprintf(text, sizeof text,
                    "Error: ReadScanBufZ()=0, sgy = %d, nx = %d, nz = %d, z_noscan = %d\n", sgy,
                    used, nz, gaps);
      *log += text;
    }
    AppendF(log, "BufScanZ[%d], sgy=%d:", nz, sgy, 0);
    for (int32_t i = 0; i < n; ++i)
      AppendF(log, " z[%d]=%d/%d", i, buf[i], ScanStepsToMkm(buf[i], c.StepLenZ));
    *log += "\n";
  }
  return ok;
}
