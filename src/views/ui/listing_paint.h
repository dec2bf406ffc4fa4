#pragma once
// Painting the G-code listing's rows: the background of the painted area, each row's tint,
// its gutter mark, the cursor row inset, and the text in its colours.

#include <QFont>
#include <vector>

#include "views/listing/listing_rows.h"

class QPainter;
class QRect;

struct TListingGeometry {
  int RowHeight = 0;
  int ClientWidth = 0;
  double GutterWidth = 0;  // the plunge marks' column on the left
};

// The row's rectangle filled; inset leaves out the gutter on the left, one pixel on the right,
// two at the top and three at the bottom.
void FillListingRow(QPainter& p, const TListingGeometry& g, int row, QRgb colour, bool inset);

// Fills the area with the background and draws the rows (row i at i x row height) over it.
void PaintListingRows(QPainter& p, const QRect& area, const TListingGeometry& g, const QFont& font,
                      const std::vector<TListingRow>& rows);
