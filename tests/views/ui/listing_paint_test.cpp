// The listing's rows painted into a picture and checked by pixels: tints, the gutter mark's
// column, the cursor inset, and the text colours of a line with more words than spans.

#include "views/ui/listing_paint.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "common/ui/sans_font.h"
#include "views/listing/listing.h"
#include "views/listing/listing_stand_in.h"

namespace {

constexpr int kListingRow = 24;
constexpr int kListingWidth = 600;

struct TListingPicture {
  QImage Img{kListingWidth, kListingRow * 6, QImage::Format_ARGB32};
  QFont Font = MakeArialLogFont(16, 0, 600);
  TListingGeometry Geometry{kListingRow, kListingWidth, 12.0};
};

TListingPicture PaintListingPicture(TListingStandIn& source) {
  TListing l(&source);
  l.RowHeight = kListingRow;
  l.Layout(kListingWidth, kListingRow * 6);
  l.SetLineCount(source.Lines, false);
  l.ScrollTo(0, 1);
  TListingPicture out;
  QPainter p(&out.Img);
  PaintListingRows(p, out.Img.rect(), out.Geometry, out.Font, PlanListingRows(l, source, {}));
  return out;
}

// Whether a pixel of exactly the colour lies in the columns of the row.
bool ListingHasColour(const QImage& img, int row, double from, double to, uint32_t colour) {
  for (int y = row * kListingRow; y < (row + 1) * kListingRow; ++y)
    for (int x = static_cast<int>(from); x < static_cast<int>(to) && x < img.width(); ++x)
      if (img.pixel(x, y) == colour) return true;
  return false;
}

TEST(ListingPaint, RowsGutterAndCursorLieWhereTheyBelong) {
  TListingStandIn source(5);
  source.Fast = {2};
  source.Marks = {{3, 0x40000000u}};
  const TListingPicture p = PaintListingPicture(source);
  const int mid = kListingRow / 2;
  EXPECT_EQ(p.Img.pixel(kListingWidth - 2, 2 * kListingRow + mid), LISTING_FAST);
  // The gutter's mark is its width less two pixels wide, the full row high.
  EXPECT_EQ(p.Img.pixel(0, 3 * kListingRow), LISTING_MARK_BIT30);
  EXPECT_EQ(p.Img.pixel(9, 4 * kListingRow - 1), LISTING_MARK_BIT30);
  EXPECT_EQ(p.Img.pixel(10, 3 * kListingRow + mid), LISTING_BACKGROUND);
  // The cursor row leaves the gutter out.
  EXPECT_EQ(p.Img.pixel(11, kListingRow + mid), LISTING_BACKGROUND);
  EXPECT_EQ(p.Img.pixel(12, kListingRow + mid), LISTING_CURSOR);
  // Below the last line the background.
  EXPECT_EQ(p.Img.pixel(kListingWidth - 2, 5 * kListingRow + mid), LISTING_BACKGROUND);
}

TEST(ListingPaint, WordsPastTheSpansAndMissingLinesArePlain) {
  TListingStandIn source(3);
  source.Texts[0] = "G1 G1 G1 G1 G1 G1 G1 G1 WWWW";
  std::vector<TGSpan> spans;
  for (int i = 0; i < G_SPANS_PER_LINE; ++i) spans.push_back({i % 2 ? GSPAN_UNSUPPORTED : GSPAN_CODE, 3});
  source.Spans[0] = spans;
  source.Missing = {2};
  const TListingPicture p = PaintListingPicture(source);
  const QFontMetricsF m(p.Font, &p.Img);
  const double start = p.Geometry.GutterWidth + 1;
  const double split = start + m.horizontalAdvance("G1 G1 G1 G1 G1 G1 G1 G1");
  EXPECT_TRUE(ListingHasColour(p.Img, 0, start, split, LISTING_KIND_CODE));
  EXPECT_FALSE(ListingHasColour(p.Img, 0, start, split, LISTING_TEXT));
  EXPECT_TRUE(ListingHasColour(p.Img, 0, split, kListingWidth, LISTING_TEXT));
  EXPECT_FALSE(ListingHasColour(p.Img, 0, split, kListingWidth, LISTING_KIND_CODE));
  // "???" for a line no block holds.
  EXPECT_TRUE(ListingHasColour(p.Img, 2, start, start + m.horizontalAdvance("???") + 1, LISTING_TEXT));
}

}  // namespace
