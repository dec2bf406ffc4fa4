// What the listing paints on each row: tints, gutter marks, the cursor row and the text cut by
// its syntax spans.

#include "views/listing/listing_rows.h"

#include <gtest/gtest.h>

#include "listing_stand_in.h"
#include "views/listing/listing.h"

namespace {

TListing RowsListing(TListingStandIn& source) {
  TListing l(&source);
  l.RowHeight = 20;
  l.Layout(300, 200);
  l.SetLineCount(source.Lines, false);
  return l;
}

std::vector<TListingPiece> Pieces(std::initializer_list<TListingPiece> p) { return p; }

TEST(ListingRows, FastLinesAndTheRangeAreTinted) {
  TListingStandIn source(30);
  source.Fast = {2, 3};
  source.SelFirst = 3;
  source.SelLast = 4;
  TListing l = RowsListing(source);
  const auto rows = PlanListingRows(l, source, {});
  ASSERT_EQ(rows.size(), 10u);
  const uint32_t fills[] = {0, 0, LISTING_FAST, LISTING_FAST_SELECTED, LISTING_SELECTED, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(rows[static_cast<size_t>(i)].Fill, fills[i]) << i;
  EXPECT_TRUE(rows[0].Cursor);
  EXPECT_FALSE(rows[1].Cursor);
}

TEST(ListingRows, PlungeMarksFromTheTopLineOneARow) {
  TListingStandIn source(100);
  // Two records on line 12 give one mark; the first record's bits colour it.
  source.Marks = {{5, 0x80000000u}, {12, 0xC0000000u}, {12, 0}, {14, 0x80000000u}, {15, 0}};
  TListing l = RowsListing(source);
  l.ScrollTo(10, 0);
  const auto rows = PlanListingRows(l, source, {});
  EXPECT_EQ(rows[0].Mark, 0u);
  EXPECT_EQ(rows[2].Mark, LISTING_MARK_BIT30);
  EXPECT_EQ(rows[3].Mark, 0u);
  EXPECT_EQ(rows[4].Mark, LISTING_MARK_BIT31);
  EXPECT_EQ(rows[5].Mark, LISTING_MARK_OTHER);
}

TEST(ListingRows, SpansColourTheTextAndTheRestIsPlain) {
  TListingStandIn source(20);
  // Ten words: the eight spans end before the last words, which are drawn plain.
  source.Texts[0] = "N1 G1 X1 Y2 Z3 F4 M5 S6 T7 H8";
  source.Spans[0] = {{GSPAN_NOTE, 2},  {GSPAN_CODE, 3}, {GSPAN_VALUE, 3}, {GSPAN_CODE, 3},
                     {GSPAN_VALUE, 6}, {GSPAN_CODE, 3}, {GSPAN_UNSUPPORTED, 3}, {GSPAN_CODE, 3}};
  source.Texts[1] = "G0 X10.5";
  source.Spans[1] = {{GSPAN_CODE, 2}, {GSPAN_VALUE, 6}, {}, {}, {}, {}, {}, {}};
  source.Texts[2] = "";
  source.Missing = {3};
  TListing l = RowsListing(source);
  auto rows = PlanListingRows(l, source, {});
  EXPECT_EQ(rows[0].Pieces,
            Pieces({{0, 2, LISTING_KIND_NOTE}, {2, 3, LISTING_KIND_CODE}, {5, 3, LISTING_KIND_VALUE},
                    {8, 3, LISTING_KIND_CODE}, {11, 6, LISTING_KIND_VALUE}, {17, 3, LISTING_KIND_CODE},
                    {20, 3, LISTING_KIND_UNSUPPORTED}, {23, 3, LISTING_KIND_CODE},
                    {26, 3, LISTING_TEXT_CURSOR}}));
  EXPECT_EQ(rows[1].Pieces.back(), (TListingPiece{2, 6, LISTING_KIND_VALUE}));
  EXPECT_TRUE(rows[2].Pieces.empty());
  EXPECT_EQ(rows[3].Text, "???");
  EXPECT_EQ(rows[3].Pieces, Pieces({{0, 3, LISTING_TEXT}}));

  // Numbers in their own colour: each other character alone in the run's colour.
  rows = PlanListingRows(l, source, {true, true});
  EXPECT_EQ(rows[1].Pieces, Pieces({{0, 2, LISTING_KIND_CODE}, {2, 1, LISTING_KIND_VALUE},
                                    {3, 1, LISTING_KIND_VALUE}, {4, 4, LISTING_KIND_NUMBER}}));
  // Without the syntax colours the whole line is plain.
  rows = PlanListingRows(l, source, {false, false});
  EXPECT_EQ(rows[1].Pieces, Pieces({{0, 8, LISTING_TEXT}}));
}

}  // namespace
