/*
 * Holds the current line as a top line plus a cursor row, and turns keys, clicks and scroll bar
 * moves into changes of the two. ScrollPos is the same top counted in scroll steps, so Layout has
 * to follow a change of the line count or row height. Clicks, keys and ScrollTo first call
 * FollowSource, so that they never act on the count of an earlier toolpath. Changes are only noted
 * as dirty rows for the window, and SelectLine passes the resulting line to the source.
 */
#include "views/listing/listing.h"

#include <algorithm>
#include <climits>

#include "views/listing/listing_source.h"

namespace {

// A row counts on the page when at least this many pixels of it show.
constexpr int kRowShownPx = 5;

int ClampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 0, INT_MAX)); }

}  // namespace

// With a row height of 16, up to 134217726 lines scroll by pixel; one more line makes the product
// 2^31 and the step drops to 1.
int ListingScrollStep(int64_t lineCount, int rowHeight) {
  if (rowHeight <= 0) return 1;
  return (lineCount + 1) * rowHeight >= INT_MAX ? 1 : rowHeight;
}

void TListing::InvalidateRow(int row) {
  // A row equal to LinesPerPage is accepted, as a partly visible row can lie below the page.
  // Anything further out repaints everything.
  if (row < 0 || row > LinesPerPage) {
    DirtyAll = true;
    return;
  }
  DirtyRows.push_back(row);
}

int TListing::VisibleRows() const { return std::max(0, std::min(LinesPerPage, LineCount - Top)); }

int TListing::ClampRow(int row) const {
  const int n = VisibleRows();
  if (n <= 0) return 0;
  return std::clamp(row, 0, n - 1);
}

void TListing::ClampScrollPos() { ScrollPos = std::clamp(ScrollPos, 0, MaxScroll()); }

void TListing::Reset() {
  LineCount = Top = Cursor = ScrollPos = 0;
  Layout(ClientWidth, ClientHeight);
  DirtyAll = true;
  if (Source) Source->SetCurLine(-1);
}

// The count is stored before Layout, which derives the scroll step and total from it, and the
// blocks are fetched before the first line is made current.
void TListing::SetLineCount(int n, bool layoutView) {
  LineCount = std::max(0, n);
  Top = Cursor = ScrollPos = 0;
  DirtyAll = true;
  if (layoutView) return;
  Layout(ClientWidth, ClientHeight);
  if (Source) Source->FetchBlocks(0);
  SelectLine();
}

bool TListing::FollowSource() {
  if (!Source || Source->LineCount() == LineCount) return false;
  SetLineCount(Source->LineCount(), false);
  return true;
}

void TListing::Layout(int clientWidth, int clientHeight) {
  ClientWidth = clientWidth;
  ClientHeight = clientHeight;
  if (RowHeight <= 0) return;
  LinesPerPage = clientHeight / RowHeight + (clientHeight % RowHeight > RowHeight - kRowShownPx ? 1 : 0);
  ScrollStep = ListingScrollStep(LineCount, RowHeight);
  // The range holds one line more than the toolpath has, so the bar's end leaves an empty row
  // under the last line.
  Total = ClampToInt(int64_t{ScrollStep} * (int64_t{LineCount} + 1));
  Page = ClampToInt(int64_t{ScrollStep} * LinesPerPage);
  ClampScrollPos();
}

void TListing::Resized(int clientWidth, int clientHeight) {
  Layout(clientWidth, clientHeight);
  const int row = ClampRow(Cursor);
  if (row != Cursor) {
    InvalidateRow(Cursor);
    InvalidateRow(row);
    Cursor = row;
  }
  DirtyAll = true;
  SelectLine();
}

void TListing::SetCursor(int row, bool repaint) {
  if (LineCount <= 0) return;
  // Clamping here lets callers pass a row one step outside the page.
  row = ClampRow(row);
  if (row == Cursor) return;
  if (repaint) {
    InvalidateRow(Cursor);
    InvalidateRow(row);
  }
  Cursor = row;
}

void TListing::SelectLine() {
  if (!Source || Source->LineCount() <= 0) return;
  int line = Top + Cursor;
  if (line < 0 || line >= LineCount) line = -1;
  // The source is told only about a real change, because setting the line can set off redraws.
  if (Source->CurLine() != line) Source->SetCurLine(line);
}

// The cursor keeps its row, so the current line moves along with the page. It is pulled up only
// when fewer rows remain below the new top.
bool TListing::SetTop(int top, bool repaint) {
  if (LineCount <= LinesPerPage || top < 0)
    top = 0;
  else if (top > LineCount - 1)
    top = LineCount - 1;
  const bool changed = top != Top;
  Top = top;
  const int row = ClampRow(Cursor);
  if (row != Cursor) {
    InvalidateRow(Cursor);
    InvalidateRow(row);
    Cursor = row;
  }
  if (Source) Source->FetchBlocks(Top);
  if (repaint) DirtyAll = true;
  return changed;
}

void TListing::ScrollTo(int top, int row) {
  FollowSource();
  // Before the first layout there is no page to move.
  if (LinesPerPage > 0 && row >= LinesPerPage) top += row - LinesPerPage + 1;
  // The line stays the one asked for when the top is limited (all lines fit, or past the end).
  const int64_t line = int64_t{top} + row;
  // SetTop may limit the top, so the cursor is worked out again from the wanted line. With 20
  // lines on a page of 20, End asks for top 1 and row 18; the top becomes 0 and the cursor 19.
  SetTop(top, false);
  Cursor = ClampRow(static_cast<int>(std::clamp<int64_t>(line - Top, 0, INT_MAX)));
  DirtyAll = true;
  ScrollPos = ClampToInt(int64_t{Top} * ScrollStep);
  ClampScrollPos();
  SelectLine();
}

void TListing::Click(int y) {
  if (RowHeight <= 0) return;
  FollowSource();
  SetCursor(y / RowHeight, true);
  SelectLine();
}

void TListing::Key(TListingKey key, bool ctrl) {
  FollowSource();
  if (LineCount <= 0) return;
  const bool paging = key == TListingKey::PageUp || key == TListingKey::PageDown;
  if (paging && ctrl) {
    if (!Source) return;
    const int from = std::max(Source->CurLine(), 0);
    Source->GoToLine(Source->FindFastLine(from, key == TListingKey::PageUp));
    return;
  }
  if (key == TListingKey::Home) {
    ScrollTo(0, 0);
    return;
  }
  if (key == TListingKey::End) {
    // The last page as the scroll bar's end shows it, the cursor on the last line.
    const int top = MaxScroll() / ScrollStep;
    ScrollTo(top, LineCount - 1 - top);
    return;
  }
  const bool fits = LineCount <= LinesPerPage;
  const int noted = ScrollPos;
  // 64 bits, since a page added to a position near INT_MAX would overflow an int.
  int64_t y = noted;
  switch (key) {
    case TListingKey::PageUp:
      if (!fits) y -= int64_t{LinesPerPage} * ScrollStep;
      break;
    case TListingKey::PageDown:
      if (!fits) y += int64_t{LinesPerPage} * ScrollStep;
      break;
    case TListingKey::Up:
      // The cursor moves within the page first; at its edge, or with Ctrl, the page scrolls
      // instead.
      if (!ctrl && Cursor > 0)
        SetCursor(Cursor - 1, true);
      else if (!fits)
        y -= ScrollStep;
      break;
    case TListingKey::Down:
      if (!ctrl && Cursor < VisibleRows() - 1)
        SetCursor(Cursor + 1, true);
      else if (!fits)
        y += ScrollStep;
      break;
    default: break;
  }
  if (y != noted) {
    ScrollPos = ClampToInt(y);
    ClampScrollPos();
  }
  // Paging that can scroll no further moves the cursor to the first or last row instead.
  if (ScrollPos != noted)
    SetTop(ScrollPos / ScrollStep, true);
  else if (key == TListingKey::PageUp)
    SetCursor(0, true);
  else if (key == TListingKey::PageDown)
    SetCursor(LinesPerPage - 1, true);
  SelectLine();
}

void TListing::BarMoved(int pos) {
  ScrollPos = pos;
  ClampScrollPos();
  // The division drops a partly scrolled row: position 40 with step 16 shows top 2, while
  // ScrollPos stays 40.
  SetTop(ScrollPos / ScrollStep, true);
  SelectLine();
}

void TListing::BarAtEnd(TListingBarStep step) {
  switch (step) {
    case TListingBarStep::LineUp: SetCursor(Cursor - 1, true); break;
    case TListingBarStep::LineDown: SetCursor(Cursor + 1, true); break;
    case TListingBarStep::PageUp: SetCursor(0, true); break;
    case TListingBarStep::PageDown: SetCursor(LinesPerPage - 1, true); break;
  }
  SelectLine();
}
