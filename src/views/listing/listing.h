#pragma once
// The G-code listing's state apart from its window: the line count, the top line, the cursor
// row of the current line, the page and the row height, the vertical scroll position and its
// step, and what keys, the wheel, the scroll bar and clicks do to them. The window paints the
// rows it is told are dirty and moves its scroll bar to ScrollPos.
//
// The scroll range stays within 32 bits: one scroll unit per line whenever (line count + 1) x
// row height reaches 2^31 - 1, else one per pixel.

#include <cstdint>
#include <vector>

class IListingSource;

enum class TListingKey { Up, Down, PageUp, PageDown, Home, End };
// A scroll-bar step that found the bar already at its end.
enum class TListingBarStep { LineUp, LineDown, PageUp, PageDown };

// The scroll step for a line count and row height.
int ListingScrollStep(int64_t lineCount, int rowHeight);

class TListing {
 public:
  explicit TListing(IListingSource* source = nullptr) : Source(source) {}
  void SetSource(IListingSource* source) { Source = source; }
  IListingSource* GetSource() const { return Source; }

  // No lines, top 0, cursor 0, no current line.
  void Reset();
  // A new toolpath of n lines from its top; in the layout view nothing more, else laid out and
  // its first line made current.
  void SetLineCount(int n, bool layoutView);
  // A toolpath read without telling the listing: the listing starts again with its line count
  // before a line is shown, a key or a click moves it. True when it did.
  bool FollowSource();
  // Rows of the client area (a row counts when 5 pixels of it show), scroll step and sizes.
  // Nothing without a row height.
  void Layout(int clientWidth, int clientHeight);
  // The window was resized: laid out again, the cursor kept on the page, the line made current.
  void Resized(int clientWidth, int clientHeight);
  void SetCursor(int row, bool repaint);
  // The line of the cursor (-1 outside the lines) becomes the toolpath's current line.
  void SelectLine();
  // Returns whether the top changed.
  bool SetTop(int top, bool repaint);
  // The line top + row shown, the page moved down when the row is below it.
  void ScrollTo(int top, int row);
  // A click at a client height.
  void Click(int y);
  void Key(TListingKey key, bool ctrl);
  // The scroll bar moved to pos by the user.
  void BarMoved(int pos);
  // A step of the bar at its end.
  void BarAtEnd(TListingBarStep step);

  // The rows shown: min(lines per page, line count - top), at least 0.
  int VisibleRows() const;
  int MaxScroll() const { return Total > Page ? Total - Page : 0; }
  // The row limited to the rows shown.
  int ClampRow(int row) const;

  int LineCount = 0;
  int Top = 0;
  int Cursor = 0;
  int LinesPerPage = 0;
  int RowHeight = 0;
  int ScrollStep = 1;
  int ClientWidth = 0;
  int ClientHeight = 0;
  // The vertical scroll position and the scroll sizes (total, page, line = ScrollStep).
  int ScrollPos = 0;
  int Total = 0;
  int Page = 0;

  // What the window repaints: everything, or these rows.
  bool DirtyAll = false;
  std::vector<int> DirtyRows;
  void InvalidateRow(int row);

 private:
  void ClampScrollPos();
  IListingSource* Source;
};
