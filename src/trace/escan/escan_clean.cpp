#include "trace/escan/escan_clean.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/math/rounding.h"
#include "common/pictures/flood_fill.h"
#include "raster/pictures/bmp8_header.h"
#include "trace/escan/escan_duplicates.h"
#include "trace/raster/bmp_trace.h"

namespace {

constexpr uint8_t kEdgeLine = 1;
constexpr int kMarks = 200;

bool IsOffRec(const TEScanPt& p) { return (p.flags & ESP_OFF) != 0; }

TRect CleanUnion(TRect r, const Txy& p) {
  r.left = std::min(r.left, p.x);
  r.top = std::min(r.top, p.y);
  r.right = std::max(r.right, p.x);
  r.bottom = std::max(r.bottom, p.y);
  return r;
}

bool IsInRect(const TRect& r, const Txy& p) {
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

int64_t ScaledSide(int32_t lo, int32_t hi, double scale) {
  return static_cast<int64_t>(std::llround((static_cast<double>(hi) - lo) * scale)) + 1;
}

bool FitsMap(const TRect& r, double sx, double sy) {
  const int64_t w = ScaledSide(r.left, r.right, sx), h = ScaledSide(r.top, r.bottom, sy);
  return w >= 1 && h >= 1 && w + 2 <= BMP_MAX_SIDE && h + 2 <= BMP_MAX_SIDE;
}

// A map cell of a position; the map keeps one cell of outside around the scanned region, so that
// the outside is one region even where the polygon runs along the region's edge. A record left
// out of the contour may lie anywhere: its cell is only held to what an int can name.
int32_t ScaleTo(int32_t v, int32_t origin, double scale) {
  const double cell = std::round((static_cast<double>(v) - origin) * scale) + 1;
  return static_cast<int32_t>(std::clamp(cell, double{INT32_MIN}, double{INT32_MAX}));
}

// The closed polygon through the records in use; false when fewer than 3 are.
bool DrawContourLines(TBmpTrace& t, uint8_t value, const std::vector<TEScanPt>& copy) {
  int first = -1, prev = -1, count = 0;
  for (int i = 0; i < static_cast<int>(copy.size()); ++i) {
    if (IsOffRec(copy[static_cast<size_t>(i)])) continue;
    ++count;
    if (first < 0) first = i;
    if (prev >= 0) {
      const Txy& a = copy[static_cast<size_t>(prev)].pt;
      const Txy& b = copy[static_cast<size_t>(i)].pt;
      t.DrawLine(value, a.x, a.y, b.x, b.y);
    }
    prev = i;
  }
  if (count < 3) return false;
  const Txy& a = copy[static_cast<size_t>(prev)].pt;
  const Txy& b = copy[static_cast<size_t>(first)].pt;
  t.DrawLine(value, a.x, a.y, b.x, b.y);
  return true;
}

// The first background cell with background right of or below it: a corner of the outside.
bool FindOutsideSeed(const TBmpTrace& t, int& sx, int& sy) {
  for (int y = 0; y < t.Rows; ++y) {
    const uint8_t* row = t.MapRow(y);
    for (int x = 0; x < t.Width; ++x) {
      if (row[x] != CM_DOT) continue;
      if ((x + 1 < t.Width && row[x + 1] == CM_DOT) ||
          (y + 1 < t.Rows && t.MapRow(y + 1)[x] == CM_DOT)) {
        sx = x;
        sy = y;
        return true;
      }
    }
  }
  return false;
}

uint8_t CellAt(const TBmpTrace& t, const Txy& p) {
  return t.IsInMap(p.x, p.y) ? t.MapRow(p.y)[p.x] : 0;
}

bool IsMark(uint8_t v) { return v >= 1 && v <= kMarks; }

bool HasMarkAround(const TBmpTrace& t, const Txy& p) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if ((dx || dy) && IsMark(CellAt(t, {p.x + dx, p.y + dy}))) return true;
  return false;
}

// The records whose cells lie on the boundary, in the walk's order (it ran the other way).
int OrderBoundary(TBmpTrace& t, std::vector<TEScanPt>& copy, TEScanPt* records, int g,
                  TEScanClean& out) {
  const int n = static_cast<int>(copy.size());
  out.Order.assign(static_cast<size_t>(n), 0);
  out.NOrder = 0;
  // Bit 3 is also the controller's own flag: whether a record is in the order yet is kept apart.
  std::vector<bool> ordered(static_cast<size_t>(n), false);
  for (auto it = t.Contour.rbegin(); it != t.Contour.rend(); ++it) {
    const Txy c = *it;
    const uint8_t m = CellAt(t, c);
    if (!IsMark(m)) continue;
    if (HasMarkAround(t, c)) {
      t.MapRow(c.y)[c.x] = CM_WALKED;
      continue;
    }
    int k = (m - 1) * g;
    while (k < n && (IsOffRec(copy[static_cast<size_t>(k)]) || !(copy[static_cast<size_t>(k)].pt == c)))
      ++k;
    if (k >= n) return ESC_NO_RECORD;
    if (ordered[static_cast<size_t>(k)]) continue;
    if (out.NOrder >= n) return ESC_ORDER_FULL;
    out.Order[static_cast<size_t>(out.NOrder++)] = k;
    ordered[static_cast<size_t>(k)] = true;
    records[k].flags |= ESP_REF;
  }
  return ESC_OK;
}

int CleanOnMap(const TRect& rect, double scaleX, double scaleY, TEScanPt* records, int n,
               TEScanClean& out) {
  // The copy in map cells.
  std::vector<TEScanPt> copy(records, records + n);
  for (TEScanPt& p : copy) {
    p.ptc = {ScaleTo(p.ptc.x, rect.left, scaleX), ScaleTo(p.ptc.y, rect.top, scaleY)};
    p.pt = {ScaleTo(p.pt.x, rect.left, scaleX), ScaleTo(p.pt.y, rect.top, scaleY)};
    if (p.rc > 0) p.rc = RoundToInt(p.rc * scaleX);
  }
  const int64_t w = ScaledSide(rect.left, rect.right, scaleX);
  const int64_t h = ScaledSide(rect.top, rect.bottom, scaleY);
  TBmpTrace t("imgc.kwv");
  if (!t.CreateEmpty(static_cast<int>(w + 1), static_cast<int>(h + 1), 1, CM_DOT))
    return ESC_EMPTY_MAP;
  if (!DrawContourLines(t, kEdgeLine, copy)) return ESC_NO_POLYGON;
  int sx = 0, sy = 0;
  if (!FindOutsideSeed(t, sx, sy)) return ESC_EMPTY_MAP;
  int64_t filled = 0;
  TFillRect box;
  FloodFillRegion(sx, sy, filled, CM_DOT, CM_EMPTY, box, nullptr, t.Map, t.Width, t.Rows);
  DrawContourLines(t, CM_DOT, copy);
  Txy start;
  if (!t.FindStartPixel(start)) return ESC_NO_START;
  if (!t.MakeContourW(start)) return ESC_WALK_FAILED;
  // Each record on the boundary marks its cell with its group; the others leave the contour.
  const int g = n / kMarks + 1;
  for (int k = 0; k < n; ++k) {
    TEScanPt& p = copy[static_cast<size_t>(k)];
    if (IsOffRec(p)) continue;
    if (CellAt(t, p.pt) == CM_WALKED) {
      t.MapRow(p.pt.y)[p.pt.x] = static_cast<uint8_t>(k / g + 1);
    } else {
      p.flags |= ESP_OFF;
      records[k].flags |= ESP_OFF;
      ++out.NOff;
    }
  }
  if (t.Contour.size() <= 2) return ESC_SHORT_BOUNDARY;
  const int code = OrderBoundary(t, copy, records, g, out);
  if (code != ESC_OK) return code;
  return out.NOrder <= 2 ? ESC_FEW_ORDERED : ESC_OK;
}

}  // namespace

int TraceEScanContour(const TRect& rect, double dist, double scaleX, double scaleY,
                      TEScanPt* records, int n, TEScanClean& out) {
  out = TEScanClean{};
  if (n < 3 || !records) return ESC_FEW_RECORDS;
  out.NRemoved = SwitchOffDuplicates(records, n, dist);
  // The map takes in every contour point in use; when that would make it larger than any map
  // the program makes, the points outside the circles are not trusted and leave the contour.
  TRect box = rect;
  for (int k = 0; k < n; ++k)
    if (!IsOffRec(records[k])) box = CleanUnion(box, records[k].pt);
  if (!FitsMap(box, scaleX, scaleY)) {
    box = rect;
    for (int k = 0; k < n; ++k)
      if (!IsOffRec(records[k]) && !IsInRect(rect, records[k].pt)) records[k].flags |= ESP_OFF;
  }
  for (int k = 0; k < n; ++k)
    if (IsOffRec(records[k])) ++out.NOff;
  if (n - out.NOff <= 2) return ESC_FEW_LEFT;
  if (!FitsMap(box, scaleX, scaleY)) return ESC_EMPTY_MAP;
  const int code = CleanOnMap(box, scaleX, scaleY, records, n, out);
  if (code != ESC_OK) {
    out.Order.clear();
    out.NOrder = 0;
  } else {
    out.Order.resize(static_cast<size_t>(out.NOrder));
  }
  return code;
}
