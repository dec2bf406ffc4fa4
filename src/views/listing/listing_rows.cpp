/*
 * Plans the visible rows in one pass from the top line down, asking the source for each row's
 * text, tint and mark. The marks come in line order and are walked alongside the rows, so each is
 * fetched once. CutText then splits the text into adjoining pieces that cover it from start to end
 * without overlap.
 */
#include "views/listing/listing_rows.h"

#include <algorithm>
#include <cstring>

#include "views/listing/listing.h"
#include "views/listing/listing_source.h"

namespace {

constexpr uint32_t kBit30 = 0x40000000u;
constexpr uint32_t kBit31 = 0x80000000u;

uint32_t KindColour(int kind) {
  switch (kind) {
    case GSPAN_CODE: return LISTING_KIND_CODE;
    case GSPAN_NOTE: return LISTING_KIND_NOTE;
    case GSPAN_VALUE: return LISTING_KIND_VALUE;
    default: return LISTING_KIND_UNSUPPORTED;
  }
}

bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

void AddPiece(TListingRow& row, int start, int length, uint32_t colour) {
  // Empty runs are dropped, so callers need not test for a remainder of zero.
  if (length > 0) row.Pieces.push_back({start, length, colour});
}

// A value run with its numbers in their own colour: each group of number characters in the
// number colour, every other character alone in the run's colour.
void AddValueRun(TListingRow& row, int start, int length, uint32_t colour) {
  int i = start;
  const int end = start + length;
  while (i < end) {
    int j = i;
    // The value X-12.5 becomes two pieces: X in the run's colour and -12.5 in the number colour.
    if (IsNumberChar(row.Text[static_cast<size_t>(i)])) {
      while (j < end && IsNumberChar(row.Text[static_cast<size_t>(j)])) ++j;
      AddPiece(row, i, j - i, LISTING_KIND_NUMBER);
    } else {
      j = i + 1;
      AddPiece(row, i, 1, colour);
    }
    i = j;
  }
}

void CutText(TListingRow& row, const TGSpan* spans, const TListingStyle& style) {
  const int length = static_cast<int>(row.Text.size());
  int pos = 0;
  if (style.Runs && spans) {
    for (int i = 0; i < G_SPANS_PER_LINE && pos < length; ++i) {
      // A span reaching past the text is cut to what is left, and a span of length zero ends the
      // list.
      const int n = std::min<int>(spans[i].Len, length - pos);
      if (n <= 0) break;
      const uint32_t colour = KindColour(spans[i].Kind);
      if (spans[i].Kind == GSPAN_VALUE && style.Numbers)
        AddValueRun(row, pos, n, colour);
      else
        AddPiece(row, pos, n, colour);
      pos += n;
    }
  }
  // Whatever the spans leave over is plain text, which is the whole line when runs are off or
  // there are no spans. The cursor row's own text colour applies only here.
  AddPiece(row, pos, length - pos, row.Cursor ? LISTING_TEXT_CURSOR : LISTING_TEXT);
}

}  // namespace

uint32_t ListingMarkColour(uint32_t bits) {
  // Bit 30 wins when both bits are set.
  if (bits & kBit30) return LISTING_MARK_BIT30;
  if (bits & kBit31) return LISTING_MARK_BIT31;
  return LISTING_MARK_OTHER;
}

std::vector<TListingRow> PlanListingRows(const TListing& listing, IListingSource& source,
                                         const TListingStyle& style) {
  std::vector<TListingRow> rows;
  if (listing.LineCount <= 0) return rows;
  const int n = listing.VisibleRows();
  rows.reserve(static_cast<size_t>(n));
  int first = -1, last = -1;
  source.SelRange(first, last);
  TListingMark mark;
  bool marked = source.FirstMark(listing.Top, mark);
  for (int i = 0; i < n; ++i) {
    TListingRow& row = rows.emplace_back();
    row.Line = listing.Top + i;
    row.Cursor = i == listing.Cursor;
    // A first line of -1 means no range, so it has to be ruled out before the comparison.
    const bool selected = first >= 0 && row.Line >= first && row.Line <= last;
    if (source.IsFastLine(row.Line))
      row.Fill = selected ? LISTING_FAST_SELECTED : LISTING_FAST;
    else if (selected)
      row.Fill = LISTING_SELECTED;
    while (marked && mark.Line < row.Line) marked = source.NextMark(mark);
    // A line shows only its first mark, as NextMark goes on to a later line.
    if (marked && mark.Line == row.Line) {
      row.Mark = ListingMarkColour(mark.Bits);
      marked = source.NextMark(mark);
    }
    const char* text = nullptr;
    const TGSpan* spans = nullptr;
    // The spans are dropped with the missing text, since they would not describe the placeholder.
    if (!source.LineText(row.Line, text, spans) || !text) {
      text = LISTING_MISSING_TEXT;
      spans = nullptr;
    }
    row.Text = text;
    CutText(row, spans, style);
  }
  return rows;
}
