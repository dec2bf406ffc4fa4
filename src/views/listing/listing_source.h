#pragma once
// What the G-code listing reads of a toolpath and asks of the program when its current line
// changes. The program's toolpath answers (toolpath_listing_source.h); a test gives the
// listing a stand-in of any line count.

#include <cstdint>

#include "toolpath/model/g_state.h"

// A plunge mark of the gutter: its source line and the three flag bits of its record.
struct TListingMark {
  int Line = -1;
  uint32_t Bits = 0;
  int Index = -1;  // the source's own place of the record
};

class IListingSource {
 public:
  virtual ~IListingSource() = default;
  virtual int LineCount() = 0;
  // Loads the text blocks around the top line.
  virtual void FetchBlocks(int top) = 0;
  // The line's text and its syntax spans (G_SPANS_PER_LINE of them); false when no cached
  // block holds the line.
  virtual bool LineText(int line, const char*& text, const TGSpan*& spans) = 0;
  // The line's commands are all rapid moves.
  virtual bool IsFastLine(int line) = 0;
  // The selected range (first, last), -1 none.
  virtual void SelRange(int& first, int& last) = 0;
  virtual int CurLine() = 0;
  // The line (-1 none) becomes the toolpath's current line: the information bar, the 3D pane
  // and the position read-out follow.
  virtual void SetCurLine(int line) = 0;
  // The program makes a line current as its navigation commands do (the listing scrolls to it).
  virtual void GoToLine(int line) = 0;
  // The next run of rapid lines after the line, or backward the start of this or an earlier one.
  virtual int FindFastLine(int line, bool backward) = 0;
  // The first plunge mark at or after the line; false when none is shown.
  virtual bool FirstMark(int line, TListingMark& mark) = 0;
  // The next mark on a later line than the one given; false when none follows.
  virtual bool NextMark(TListingMark& mark) = 0;
};
