#pragma once
// The listing over the program's toolpath gToolpath and the plunges the deep-dive check found
// (shown while its show switch is on).

#include <functional>

#include "views/listing/listing_source.h"

class TToolpathListingSource final : public IListingSource {
 public:
  // Told the new current line after the toolpath took it (the information bar follows).
  std::function<void(int)> CurLineShown;

  int LineCount() override;
  void FetchBlocks(int top) override;
  bool LineText(int line, const char*& text, const TGSpan*& spans) override;
  bool IsFastLine(int line) override;
  void SelRange(int& first, int& last) override;
  int CurLine() override;
  void SetCurLine(int line) override;
  void GoToLine(int line) override;
  int FindFastLine(int line, bool backward) override;
  bool FirstMark(int line, TListingMark& mark) override;
  bool NextMark(TListingMark& mark) override;
};
