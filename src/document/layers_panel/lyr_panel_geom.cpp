/*
 * Computes the panel layout once in CalcLyrPanelGeom and answers hit tests, visible rows and
 * scroll limits from that result. Positions count from the bottom, so the last position is the top
 * row, and each conversion between rows and positions mirrors the index. RowHeight must be
 * positive, since it is a divisor throughout.
 */
#include "document/layers_panel/lyr_panel_geom.h"

#include <algorithm>

#include "common/math/rounding.h"

TLyrPanelGeom CalcLyrPanelGeom(const TPanelMetrics& metrics, const TLyrPanelMeasures& m) {
  TLyrPanelGeom g;
  g.M = metrics;
  const int r = metrics.RowHeight;
  const int s = metrics.SmallGap;
  const int gap = RoundFloatToInt(metrics.LineGap);
  // However large the scaled icon is, 6 pixels of the row height stay free.
  g.IconSize = std::min(RoundToInt(m.IconH * m.DpiScale), r - 6);
  g.IconX = static_cast<float>(s);
  g.IconY = static_cast<float>(r - g.IconSize) / 2;
  g.C1 = RoundToInt(1.2 * s) + g.IconSize;
  g.C2 = metrics.ThumbW + 2 * metrics.Margin;

  g.List = {2, 1, m.ClientW - 1, m.ClientH - 2};
  g.List.right -= m.ScrollBarW + RoundToInt(2.0 * m.DpiX / 72);
  g.List.top += m.AddButtonH + s;
  g.W = g.List.right - g.List.left;
  g.H = g.List.bottom - g.List.top;

  g.DotsW = RoundToInt(m.DotsW);
  g.ItemGap = std::max(RoundToInt(3.0 * m.DpiX / 72), 2);
  g.LabelW = RoundToInt(m.MW) + s;
  g.LabelH = RoundToInt(m.MH);
  // The label boxes are laid out leftwards from the right edge: lock, cell, contrast. NameW below
  // gives up the same three widths, so the name ends before them.
  g.LockX = g.W - gap - g.LabelW;
  g.CellX = g.LockX - g.LabelW;
  g.ContrastX = g.LockX - 2 * g.LabelW;
  g.LabelY = gap;
  g.GlyphX = g.LockX + 0.175f * g.LabelW;
  g.GlyphY = static_cast<float>(g.LabelY);
  g.GlyphW = 0.65f * g.LabelW;
  g.GlyphH = 0.7f * g.LabelH;
  const int timeW = RoundToInt(m.TimeW) + s;
  g.TimeX = g.W - timeW;
  g.TimeY = RoundToInt(r - gap - metrics.FontHeight2);
  g.NameW = g.W - 3 * g.LabelW - g.C1 - g.ItemGap - g.C2;
  g.AutoScrollStep = std::max(r / 4, 5);
  return g;
}

TLyrColumn LyrColumnAt(const TLyrPanelGeom& g, int dx) {
  if (dx < g.C1) return LYR_COL_VISIBILITY;
  // The thumbnail's left margin counts as its column, but its right margin already belongs to the
  // text column, although C2 includes both.
  if (dx < g.C1 + g.M.Margin + g.M.ThumbW) return LYR_COL_THUMBNAIL;
  return LYR_COL_TEXT;
}

bool IsInThumbnailBox(const TLyrPanelGeom& g, int dx) {
  return dx >= g.C1 + g.M.Margin && dx < g.C1 + g.M.Margin + g.M.ThumbW;
}

int HitTestLyrRow(const TLyrPanelGeom& g, int count, int scroll, int clientY) {
  if (count <= 0) return -1;
  const int d = clientY + scroll - g.List.top;
  // Tested before dividing, because integer division rounds towards zero and a point just above
  // the list would otherwise hit the top row.
  if (d < 0) return count;
  // With 3 layers and rows of 40, d = 50 lies in the second row from the top: 3 - (1 + 1) =
  // position 1.
  const int pos = count - (d / g.M.RowHeight + 1);
  return pos < 0 ? -1 : pos;
}

TVisibleRows GetVisibleLyrRows(const TLyrPanelGeom& g, int count, int scroll) {
  if (count <= 0) return {};
  const int r = g.M.RowHeight;
  const int firstRow = std::min(scroll / r, count - 1);
  const int lastRow = std::min((g.H + scroll) / r, count - 1);
  // Rows run downwards and positions upwards, so the lowest visible row gives First and the
  // highest gives Last.
  return {count - 1 - lastRow, count - 1 - firstRow};
}

TLyrScrollRange LyrScrollRange(const TLyrPanelGeom& g, int count) {
  const int total = g.M.RowHeight * count;
  if (g.H < total) return {total - g.H, g.H, total};
  return {};
}

int ClampLyrScroll(int offset, const TLyrScrollRange& range) {
  return std::clamp(offset, 0, range.Max);
}

int WheelLyrScroll(const TLyrPanelGeom& g, int count, int scroll, int delta) {
  // Multiplying before dividing keeps partial notches: a delta of 30 with rows of 40 scrolls 10
  // pixels.
  return ClampLyrScroll(scroll - delta * g.M.RowHeight / 120, LyrScrollRange(g, count));
}
