/*
 * Derives the panel's row sizes from the resolution, taking font sizes in points of 1/72 inch.
 */
#include "document/previews/panel_metrics.h"

#include <algorithm>

#include "common/math/rounding.h"

TPanelMetrics CalcPanelMetrics(double dpiX, double dpiY) {
  TPanelMetrics m;
  m.FontHeight1 = RoundToInt(dpiX * 9 / 72);
  m.FontHeight2 = RoundToInt(dpiY * 9.5 / 72);
  m.LineGap = static_cast<float>(dpiY * 1.2 / 72);
  m.PixPerPoint = static_cast<float>(dpiY / 72);
  m.SmallGap = RoundToInt(dpiY * 2.5 / 72);
  // At 96 dpi, FontHeight2 is 13 and LineGap 1.6, so the row is 31 high and its thumbnail box 42 x
  // 27.
  m.RowHeight = RoundToInt(2 * m.FontHeight2 + 3 * static_cast<double>(m.LineGap));
  m.Margin = std::max(2, RoundToInt(m.LineGap));
  m.ThumbX = m.ThumbY = m.Margin;
  m.ThumbW = m.RowHeight * 3 / 2 - 2 * m.Margin;
  m.ThumbH = m.RowHeight - 2 * m.Margin;
  return m;
}
