/*
 * Builds the frame list that drives a scan of the open grid and stores its time and length in the
 * grid. Frames are added in travel order through one builder, which holds the current position, so
 * every move starts where the last one ended. Each row's scan frame is also handed to the grid,
 * which returns its number of points; their sum must match the grid's own count. The grid must
 * have its rows and start point before this runs. On a failure after the list is set up, the list
 * is cleared.
 */
#include "surface/build/scan_trace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "common/frame/state_queries.h"
#include "common/log/log.h"
#include "common/log/log_sink.h"
#include "common/math/rounding.h"
#include "common/motion/step_dividers.h"
#include "common/motion/timer_periods.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "surface/build/grid_step.h"
#include "surface/build/scan_return.h"
#include "surface/build/scan_trace_frames.h"
#include "surface/grid/scan_grid.h"
#include "surface/grid/scan_offset.h"
#include "trace/frame_set.h"
#include "trace/raster/bmp_trace.h"
#include "trace/step_grid.h"
#include "trace/trace_kinds.h"

namespace {

constexpr int16_t kTraceStartKind = 0, kTraceStopKind = 3;

void LogLine(const char* text) {
  if (!IsLogOn()) return;
  if (TLogSinkProc sink = gLogSink.load()) sink(text, true, false);
}

bool IsTraceScanPoint(const TScanPoint& p) { return p.State == SGP_SCAN || p.State == SGP_SCAN_END; }

// The row's Y in steps: its map row's distance from the grid's top.
int32_t RowSteps(const TScanGrid& g, int32_t row, int32_t top) {
  // The map row times the cell size gives micrometres: row 120 with cells of 50 is 6 mm below the
  // top.
  return MmToSteps(AXIS_Y, g.RowY[row] * static_cast<double>(g.CellMkm) / 1000.0) + top;
}

// The rows: a move to one end, the scan to the other. Returns the points measured, -1 when the
// controller could not take a row.
int64_t AddRows(TScanTraceBuilder& b, const TScanTraceGeometry& geo) {
  TScanGrid& g = gScanGrid;
  int64_t measured = 0;
  for (int32_t r = g.RowFirst; r <= g.RowLast; ++r) {
    if (g.RowY[r] == SG_ROW_NONE) continue;
    int32_t c1 = 0;
    while (c1 < g.nx && !IsTraceScanPoint(*g.Point(c1, r))) ++c1;
    // Skipping a row without scan points also guarantees that the search from the right below
    // finds one and stops.
    if (c1 >= g.nx) continue;
    int32_t c2 = g.nx - 1;
    while (!IsTraceScanPoint(*g.Point(c2, r))) --c2;
    const int32_t y = RowSteps(g, r, geo.Top) - geo.OfsY;
    int32_t xa = geo.SnapX(g.Point(c1, r)->X + geo.Left - geo.OfsX);
    int32_t xb = geo.SnapX(g.Point(c2, r)->X + geo.Left - geo.OfsX);
    // Scanning in both directions starts at the nearer end: from X 900, a row from 100 to 1000 is
    // entered at 1000 and scanned leftwards.
    if (XOptions.IsMillScanDir2 && std::llabs(int64_t{xb} - b.X) < std::llabs(int64_t{xa} - b.X))
      std::swap(xa, xb);
    b.AddMove(xa, y, geo.MoveFlags);
    const TFrame& scan = b.AddScan(xb, y, geo.MoveFlags, r);
    int32_t n = 0;
    // The frame is a reference to the builder's last one, which the next added frame overwrites,
    // so it is used at once.
    if (!g.SetScanBufX(scan, n)) {
      LogLine("Mill scan trace error: SetScanBufX() returned FALSE\n");
      return -1;
    }
    measured += std::llabs(static_cast<int64_t>(n));
  }
  return measured;
}

}  // namespace

int MakeMillScanTrace(int& err) {
  err = 0;
  TScanGrid& g = gScanGrid;
  if (!g.IsOpen()) {
    err = SG_ERR_UNKNOWN;
    return 0;
  }
  // Held until the end, so that other holders of the lock never see a half-built list.
  std::lock_guard lock(gFrameSet.Lock);
  TFrameList& list = gFrameSet.Lists[TR_SGRID];
  list.Clear();
  list.kind = TR_SGRID;
  list.InitArray();
  TBmpTrace timing("imgp.kwv");
  timing.InitMoves(XOptions.Mode);
  // Cleared first and set again only on success, so a failed build leaves no time or length of an
  // earlier trace.
  g.TraceTimeMs = 0;
  g.TraceLenMm = 0;

  const TScanTraceGeometry geo = MakeScanTraceGeometry();
  TScanTraceBuilder b(list, timing);
  b.AddFrame(kTraceStartKind, geo.StartX0, geo.StartY0, 0, 0, true);
  // When engraving, the start frame already stands on this point; without the forced add the empty
  // move would be dropped, and its Z base flag with it.
  b.AddMove(geo.StartX, geo.StartY, geo.MoveFlags | SGF_ZBASE, true);
  const int64_t measured = AddRows(b, geo);
  if (measured < 0) {
    list.Clear();
    err = SG_ERR_PROBE_BUFFER;
    return 0;
  }
  if (measured != g.NScanPoints) {
    char line[120];
    std::snprintf(line, sizeof line,
                  "Mill scan trace error: (n_scanned != NScanPoints), (%lld != %d)\n",
                  static_cast<long long>(measured), g.NScanPoints);
    LogLine(line);
    list.Clear();
    err = SG_ERR_POINT_COUNT;
    return 0;
  }
  // The controller returns a row's heights with the next scan frame; one without a row brings
  // back those of the last.
  b.AddScan(b.X, b.Y, geo.MoveFlags, -1, true);
  if (!MakeSgReturnMove(b, geo)) LogLine("MakeSgReturnMove() error: IsStuck = 1\n");
  b.AddMove(geo.StartX, geo.StartY, geo.MoveFlags);
  // A milling trace began at 0,0, so it also ends there.
  if (IsMillMode()) b.AddMove(0, 0, geo.MoveFlags);
  b.AddFrame(kTraceStopKind, b.X, b.Y, 0, 0, true);
  // The builder skips a frame that does not fit but keeps this flag set, so one test after the
  // last frame covers them all.
  if (b.OutOfRange) {
    LogLine("Mill scan trace error: a move beyond the frame range\n");
    list.Clear();
    err = SG_ERR_WRONG_PARAM;
    return 0;
  }
  // Each move is compared with the frames on both sides, so this waits until the list is complete.
  MarkMovesOverRows(list);
  g.TraceTimeMs = RoundToInt(b.Seconds * 1000.0);
  g.TraceLenMm = b.LengthMm;
  char line[120];
  std::snprintf(line, sizeof line, "Mill scan trace OK: NScanPoints = %d, Time = %.3lf sec\n",
                g.NScanPoints, b.Seconds);
  LogLine(line);
  return 1;
}
