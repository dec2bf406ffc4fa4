/*
 * Serves the listing from public members that a test fills before use and reads back afterwards.
 * SetCurLine both moves Cur and logs the line, whereas GoToLine only logs, so a requested jump
 * leaves the state alone. A walk over the marks starts with FirstMark and goes on with NextMark,
 * which continues from the Index left in the mark.
 */
#pragma once
// A toolpath of any line count for the listing: every line "G1 X<line>" unless given its own
// text and spans, the fast lines, range and plunge marks it is told, and a record of what the
// listing asked of it.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "views/listing/listing_source.h"

class TListingStandIn final : public IListingSource {
 public:
  explicit TListingStandIn(int lines) : Lines(lines) {}

  int LineCount() override { return Lines; }
  void FetchBlocks(int top) override { Fetched.push_back(top); }
  bool LineText(int line, const char*& text, const TGSpan*& spans) override {
    if (Missing.count(line)) return false;
    const auto own = Texts.find(line);
    if (own != Texts.end()) {
      text = own->second.c_str();
      const auto s = Spans.find(line);
      // No length goes with the pointer, so a test's vector needs as many spans as NoSpans has.
      spans = s != Spans.end() ? s->second.data() : NoSpans;
      return true;
    }
    // The text lives in this one buffer, so the pointer handed out for a plain line holds only
    // until the next plain line is asked for.
    Plain = "G1 X" + std::to_string(line);
    text = Plain.c_str();
    spans = NoSpans;
    return true;
  }
  bool IsFastLine(int line) override { return Fast.count(line) != 0; }
  void SelRange(int& first, int& last) override {
    first = SelFirst;
    last = SelLast;
  }
  int CurLine() override { return Cur; }
  void SetCurLine(int line) override {
    Cur = line;
    Shown.push_back(line);
  }
  void GoToLine(int line) override { GoneTo.push_back(line); }
  int FindFastLine(int line, bool backward) override { return backward ? line - 5 : line + 5; }
  // Takes the first record in vector order at or after the line, so Marks has to be sorted by
  // line.
  bool FirstMark(int line, TListingMark& mark) override {
    for (size_t i = 0; i < Marks.size(); ++i)
      if (Marks[i].Line >= line) {
        mark = Marks[i];
        mark.Index = static_cast<int>(i);
        return true;
      }
    return false;
  }
  // Skips further records on the same line: with marks on 12, 12 and 14, the one after 12 is 14.
  bool NextMark(TListingMark& mark) override {
    const int line = mark.Line;
    for (size_t i = static_cast<size_t>(mark.Index) + 1; i < Marks.size(); ++i)
      if (Marks[i].Line > line) {
        mark = Marks[i];
        mark.Index = static_cast<int>(i);
        return true;
      }
    return false;
  }

  int Lines;
  int Cur = -1;
  int SelFirst = -1, SelLast = -1;
  std::set<int> Fast, Missing;
  std::map<int, std::string> Texts;
  std::map<int, std::vector<TGSpan>> Spans;
  std::vector<TListingMark> Marks;
  std::vector<int> Fetched, Shown, GoneTo;

 private:
  TGSpan NoSpans[G_SPANS_PER_LINE] = {};
  std::string Plain;
};
