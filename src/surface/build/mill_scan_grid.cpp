#include "surface/build/mill_scan_grid.h"

#include <algorithm>
#include <cstdio>

#include "common/log/log.h"
#include "common/log/log_sink.h"
#include "common/math/rounding.h"
#include "common/motion/step_dividers.h"
#include "common/units/step_units.h"
#include "surface/build/grid_step.h"
#include "surface/grid/scan_grid.h"
#include "toolpath/model/toolpath.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/contour_step.h"

namespace {

constexpr uint8_t kMapOutside = 1, kMapEdge = 2;

struct TRowSpan {
  int32_t First = 0, Last = 0;     // the cells with content in the row's map row
  int32_t From = 0, To = 0;        // the row's scan range
};

bool IsBlocked(uint8_t v) { return v == kMapOutside || v == kMapEdge; }

// The map's first and last rows that have content; 0 when none has.
int FindTopAndBottom(const TBmpTrace& map, int32_t& top, int32_t& bottom) {
  int32_t a = 0, b = 0;
  for (top = 0; top < map.Rows; ++top) {
    if (!FindMapRowSpan(map, top, a, b)) continue;
    for (bottom = map.Rows - 1; bottom >= top; --bottom)
      if (FindMapRowSpan(map, bottom, a, b)) return 1;
  }
  return 0;
}

// Steps 5 and 6: the grid rows from first to last, each with its map row and content span.
int LayRows(const TBmpTrace& map, int32_t f, std::vector<TRowSpan>& spans, int32_t& first,
            int32_t& last, int& err) {
  TScanGrid& g = gScanGrid;
  int32_t top = 0, bottom = 0;
  if (!FindTopAndBottom(map, top, bottom)) {
    err = SG_ERR_LINES;
    return 0;
  }
  first = top / f;
  last = bottom / f + 1;
  if (last < g.ny) {
    // Content just above a grid line starts on the line; the row above it would repeat it.
    if ((first + 1) * f - top < f / 4) {
      ++first;
      top = first * f;
    }
    if (bottom - (last - 1) * f < f / 4) {
      --last;
      bottom = last * f;
    }
  }
  if (first >= last || last >= g.ny) {
    err = SG_ERR_LINES;
    return 0;
  }
  spans.assign(static_cast<size_t>(g.ny), TRowSpan{});
  for (int32_t r = first; r <= last; ++r) {
    const int32_t mapRow = r == first ? top : r == last ? bottom : r * f;
    TRowSpan& s = spans[static_cast<size_t>(r)];
    if (mapRow >= map.Rows || !FindMapRowSpan(map, mapRow, s.First, s.Last)) {
      err = r == first || r == last ? SG_ERR_LINES : SG_ERR_MIDDLE_LINES;
      return 0;
    }
    g.RowY[r] = mapRow;
  }
  return 1;
}

// Step 7: each row's scan range, kept off the cells outside the workpiece and its edge band.
int SetScanRanges(const TBmpTrace& map, std::vector<TRowSpan>& spans, int32_t first,
                  int32_t last, int& err) {
  for (int32_t r = first; r <= last; ++r) {
    TRowSpan& s = spans[static_cast<size_t>(r)];
    const TRowSpan& prev = spans[static_cast<size_t>(std::max(r - 1, first))];
    // The last row lies on the area's bottom content: its own span counts as well as the
    // one above it, or a bottom pass wider than the row above would go unscanned.
    if (r == first) {
      s.From = s.First;
      s.To = s.Last;
    } else {
      s.From = std::min(s.First, prev.First);
      s.To = std::max(s.Last, prev.Last);
    }
    const uint8_t* cells = map.MapRow(gScanGrid.RowY[r]);
    while (s.From <= s.To && IsBlocked(cells[s.From])) ++s.From;
    while (s.To >= s.From && IsBlocked(cells[s.To])) --s.To;
    if (s.From > s.To) {
      err = SG_ERR_OUT_OF_WORKPIECE;
      return 0;
    }
  }
  return 1;
}

bool OverNoMaterial(const TBmpTrace& map, int32_t mapRow, int64_t cell) {
  return cell < 0 || cell >= map.Width || map.MapRow(mapRow)[cell] == kMapOutside;
}

// Step 8: the points of each row, its ends on the material's edge, the rest on the grid.
void SetRowPoints(const TBmpTrace& map, const std::vector<TRowSpan>& spans, int32_t f,
                  int32_t first, int32_t last) {
  TScanGrid& g = gScanGrid;
  const int32_t stepLenX = GetAxisStepLen(AXIS_X);
  const auto cellX = [&](int32_t cell) {
    return RoundToInt(static_cast<double>(cell) * map.CellSize / stepLenX);
  };
  for (int32_t r = first; r <= last; ++r) {
    const TRowSpan& s = spans[static_cast<size_t>(r)];
    int32_t c1 = s.From / f;
    int32_t c2 = static_cast<int32_t>(CeilDiv(s.To, f));
    if (c2 == c1) ++c2;
    if (c2 >= g.nx) {
      c2 = g.nx - 1;
      c1 = std::min(c1, c2 - 1);
    }
    for (int32_t c = c1; c <= c2; ++c) {
      TScanPoint& p = *g.Point(c, r);
      const bool end = c == c1 || c == c2;
      p.State = end ? SGP_SCAN_END : SGP_SCAN;
      p.X = end ? cellX(c == c1 ? s.From : s.To) : c * g.StepX;
      p.Flags = end && OverNoMaterial(map, g.RowY[r], int64_t{c} * f) ? SGP_NO_MATERIAL : 0;
    }
  }
}

void LogGrid() {
  if (!IsLogOn()) return;
  const TScanGrid& g = gScanGrid;
  char line[200];
  std::snprintf(line, sizeof line,
                "Mill scanner: sg_mkm = %d, NGridPoints = %d, NScanPoints = %d, "
                "NPointsScanned = %d, NOutSurfPoints = %d\n",
                g.sg_mkm, g.NGridPoints, g.NScanPoints, g.NPointsScanned, g.NOutSurfPoints);
  if (TLogSinkProc sink = gLogSink.load()) sink(line, true, false);
}

}  // namespace

int FindMapRowSpan(const TBmpTrace& map, int32_t row, int32_t& first, int32_t& last) {
  if (row < 0 || row >= map.Rows || !map.Map) return 0;
  const uint8_t* cells = map.MapRow(row);
  int32_t c = 0;
  while (c < map.Width && !(cells[c] & 0x80)) ++c;
  if (c >= map.Width) return 0;
  first = c;
  while (c + 1 < map.Width && (cells[c + 1] & 0x80)) ++c;
  last = c;
  return 1;
}

int MakeMillScanGrid(const TBmpTrace* map, int& err) {
  err = 0;
  if (!map || !map->Map) return 0;
  TScanGrid& g = gScanGrid;
  const int32_t cellMkm = ContourStepMkm();
  if (cellMkm <= 0 || g.sg_mkm <= 0 || (int64_t{g.sg_mkm} * 16) % cellMkm != 0 ||
      g.sg_mkm % cellMkm != 0) {
    err = SG_ERR_WRONG_PARAM;
    return 0;
  }
  // An engraving grid counts in the machine's steps: the toolpath object keeps those of the
  // program it last read, which the rows sent to the controller do not use.
  const TToolpath& tp = gToolpath;
  const int32_t stepLenX = g.IsEngrave ? GetAxisStepLen(AXIS_X) : tp.Step[0];
  const int32_t stepLenY = g.IsEngrave ? GetAxisStepLen(AXIS_Y) : tp.Step[1];
  g.StepX = RoundToInt(g.sg_mkm * 16.0 / stepLenX);
  g.StepY = RoundToInt(g.sg_mkm * 16.0 / stepLenY);
  const int32_t f = g.sg_mkm / cellMkm;
  const int64_t nx = CeilDiv(map->Width, f) + 1, ny = CeilDiv(map->Rows, f) + 1;
  if (nx > INT32_MAX || ny > INT32_MAX ||
      !g.CreateFile(static_cast<int32_t>(nx), static_cast<int32_t>(ny), err)) {
    if (!err) err = SG_ERR_CREATE_FILE;
    return 0;
  }
  std::vector<TRowSpan> spans;
  int32_t first = 0, last = 0;
  if (!LayRows(*map, f, spans, first, last, err) ||
      !SetScanRanges(*map, spans, first, last, err)) {
    g.Close(true);
    return 0;
  }
  SetRowPoints(*map, spans, f, first, last);
  g.RowFirst = first;
  g.RowLast = last;
  SetScanPointsStat();
  LogGrid();
  g.FillHeader();
  return 1;
}

int FindStartPoint() {
  TScanGrid& g = gScanGrid;
  if (!g.IsOpen() || g.RowFirst == INT_MAX) return 0;
  const int32_t cell16 = g.CellMkm * 16;
  for (int32_t r = g.RowFirst; r <= g.RowLast; ++r) {
    if (g.RowY[r] == SG_ROW_NONE) continue;
    for (int32_t c = 0; c < g.nx; ++c) {
      if (g.Point(c, r)->State != SGP_SCAN) continue;
      g.StartX = c * g.sg_mkm * 16 + g.Rect[0];
      g.StartY = g.RowY[r] * cell16 + g.Rect[1];
      return 1;
    }
  }
  return 0;
}
