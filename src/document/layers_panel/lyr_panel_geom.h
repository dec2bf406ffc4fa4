#pragma once
// Where everything of the Layers panel lies: the list rectangle, the columns of a row (the
// visibility icon, the thumbnail, the text area), the label boxes, the work time, and the rows'
// places for a scroll offset. Computed once from the panel metrics of the layer table and what
// the window measured (its fonts, its buttons, its resolution).

#include "common/math/rect.h"
#include "document/previews/panel_metrics.h"

// What the window measures for the geometry.
struct TLyrPanelMeasures {
  int ClientW = 0, ClientH = 0;
  int AddButtonH = 0;  // the height of the "Add" button
  int ScrollBarW = 0;
  int DpiX = 96;
  double DpiScale = 1.0;  // GetDpiScale
  int IconH = 16;         // the visibility icon's natural height
  double DotsW = 0;       // the width of ".." in the normal font
  double MW = 0, MH = 0;  // the width and height of "M"
  double TimeW = 0;       // the width of "00:00"
};

struct TLyrPanelGeom {
  TPanelMetrics M;  // R, m, g, s, f and the thumbnail box
  // The list rectangle, client coordinates.
  TRect List;
  int W = 0, H = 0;
  int IconSize = 0;
  float IconX = 0, IconY = 0;
  int C1 = 0;  // icon column width
  int C2 = 0;  // thumbnail column width
  int DotsW = 0;
  int NameW = 0;
  int ItemGap = 0;
  int AutoScrollStep = 0;
  int LabelW = 0, LabelH = 0;  // the label boxes' M and K
  int LockX = 0, CellX = 0, ContrastX = 0, LabelY = 0;
  float GlyphX = 0, GlyphY = 0, GlyphW = 0, GlyphH = 0;
  int TimeX = 0, TimeY = 0;

  int TextX() const { return C1 + C2; }
  // The top of the row of the display position in list coordinates.
  int RowTop(int pos, int count, int scroll) const { return (count - pos - 1) * M.RowHeight - scroll; }
};

TLyrPanelGeom CalcLyrPanelGeom(const TPanelMetrics& metrics, const TLyrPanelMeasures& m);

// The columns of a row by the distance from the list's left edge.
enum TLyrColumn { LYR_COL_VISIBILITY, LYR_COL_THUMBNAIL, LYR_COL_TEXT };
TLyrColumn LyrColumnAt(const TLyrPanelGeom& g, int dx);
// The thumbnail column proper (not its left margin).
bool IsInThumbnailBox(const TLyrPanelGeom& g, int dx);

// The display position of the row at client y: -1 without layers; count above the first row;
// -1 below the last.
int HitTestLyrRow(const TLyrPanelGeom& g, int count, int scroll, int clientY);

// The display positions of the rows the list shows (first <= last; none when count is 0).
struct TVisibleRows {
  int First = 0, Last = -1;
};
TVisibleRows GetVisibleLyrRows(const TLyrPanelGeom& g, int count, int scroll);

// The scroll range of the list.
struct TLyrScrollRange {
  int Max = 0;   // the largest offset
  int Page = 0;  // 0 when the rows fit
  int Total = 0;
};
TLyrScrollRange LyrScrollRange(const TLyrPanelGeom& g, int count);
int ClampLyrScroll(int offset, const TLyrScrollRange& range);
// The offset after the wheel turned by delta (120 a notch away from the user: one row up).
int WheelLyrScroll(const TLyrPanelGeom& g, int count, int scroll, int delta);
