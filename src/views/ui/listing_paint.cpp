/*
 * Paints the listing in layers, so that each pass covers the one before it: background, then row
 * tints and gutter marks, then the cursor inset, then text. Rows sit at their index times the row
 * height, counted from the widget's top. The rectangles go through p, whose font PaintListingRows
 * changes without restoring.
 */
#include "views/ui/listing_paint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRect>
#include <QString>

namespace {

constexpr int kGutterGap = 2;
constexpr int kInsetTop = 2;
constexpr int kInsetBottom = 3;
constexpr int kInsetRight = 1;

}  // namespace

void FillListingRow(QPainter& p, const TListingGeometry& g, int row, QRgb colour, bool inset) {
  QRectF r(0, row * g.RowHeight, g.ClientWidth, g.RowHeight);
  // With a row height of 20, row 3 spans 60 to 80 and its inset 62 to 77, so the row's tint and
  // mark stay visible around it.
  if (inset) r.adjust(g.GutterWidth, kInsetTop, -kInsetRight, -kInsetBottom);
  p.fillRect(r, QColor::fromRgba(colour));
}

void PaintListingRows(QPainter& p, const QRect& area, const TListingGeometry& g, const QFont& font,
                      const std::vector<TListingRow>& rows) {
  p.fillRect(area, QColor::fromRgba(LISTING_BACKGROUND));
  if (rows.empty() || g.RowHeight <= 0) return;
  const int n = static_cast<int>(rows.size());
  for (int i = 0; i < n; ++i) {
    const TListingRow& row = rows[static_cast<size_t>(i)];
    if (row.Fill) FillListingRow(p, g, i, row.Fill, false);
    if (row.Mark)
      p.fillRect(QRectF(0, i * g.RowHeight, g.GutterWidth - kGutterGap, g.RowHeight),
                 QColor::fromRgba(row.Mark));
  }
  for (int i = 0; i < n; ++i)
    if (rows[static_cast<size_t>(i)].Cursor) FillListingRow(p, g, i, LISTING_CURSOR, true);
  p.setFont(font);
  const QFontMetricsF metrics(font, p.device());
  for (int i = 0; i < n; ++i) {
    const TListingRow& row = rows[static_cast<size_t>(i)];
    const int top = i * g.RowHeight;
    // Skips rows outside the painted area: with 16-pixel rows and an area from 32 to 63, only rows
    // 2 and 3 draw text.
    if (row.Text.empty() || top > area.bottom() || top + g.RowHeight <= area.top()) continue;
    double x = g.GutterWidth + 1;
    const double baseline = top + 1 + metrics.ascent();
    for (const TListingPiece& piece : row.Pieces) {
      const QString text = QString::fromLatin1(row.Text.data() + piece.Start, piece.Length);
      p.setPen(QColor::fromRgba(piece.Colour));
      p.drawText(QPointF(x, baseline), text);
      x += metrics.horizontalAdvance(text);
      if (x > g.ClientWidth) break;
    }
  }
}
