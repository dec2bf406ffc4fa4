// The 3D view draws again when the current line or the selected lines change.

#include <gtest/gtest.h>

#include "document/seams/null/window/null_mill_view_services.h"
#include "support/installed_seam.h"
#include "toolpath/model/tp_read_fixture.h"
#include "toolpath/services/cur_mill_line.h"

namespace {

class TRedrawCountingView final : public TNullMillViewServices {
 public:
  int Redraws = 0;
  bool Pane = true;
  void Redraw3DView() override { ++Redraws; }
  bool Has3DView() override { return Pane; }

 private:
  TInstalledSeam<IMillViewServices> Installed{gMillViewServices, this};
};

class MillViewRedraw : public TTpReadTest {};

TEST_F(MillViewRedraw, CurrentLineAndSelectionRedrawThePane) {
  ASSERT_EQ(Read("G0 X1\nG1 X2\nG1 X3\n"), GERR_NONE);
  TRedrawCountingView view;
  SetCurMillLine(1);
  EXPECT_EQ(gToolpath.CurLine, 1);
  EXPECT_EQ(view.Redraws, 1);
  SetCurMillLine(1);  // already current
  EXPECT_EQ(view.Redraws, 1);
  gToolpath.SetSelRange(0, 1, true, false, false);
  EXPECT_EQ(view.Redraws, 1);
  gToolpath.SetSelRange(1, 2, true, false, true);
  EXPECT_EQ(view.Redraws, 2);
}

// A listing of 10 rows a page: the line shows with three lines above it, and the last page is
// not scrolled past.
class TListingView final : public TNullMillViewServices {
 public:
  bool HasMainView() override { return true; }
  bool Has3DView() override { return true; }
  int GetListingLinesPerPage() override { return 10; }
  void ScrollListingTo(int top, int cursor) override {
    Top = top;
    Cursor = cursor;
  }
  int Top = -1, Cursor = -1;
};

TEST_F(MillViewRedraw, TheListingScrollsToTheLineWithContext) {
  ASSERT_EQ(Read(Lines(30, "G1 X1")), GERR_NONE);
  TListingView view;
  TInstalledSeam<IMillViewServices> seam(gMillViewServices, &view);
  for (const auto& [line, top] : {std::pair{2, 0}, {12, 9}, {28, 20}}) {
    SetCurMillLine(line);
    EXPECT_EQ(view.Top, top) << line;
    EXPECT_EQ(view.Top + view.Cursor, line) << line;
    // The listing makes it current as it shows it.
    gToolpath.CurLine = line;
  }
}

TEST_F(MillViewRedraw, WithoutThePaneOnlyTheLineChanges) {
  ASSERT_EQ(Read("G0 X1\nG1 X2\n"), GERR_NONE);
  TRedrawCountingView view;
  view.Pane = false;
  SetCurMillLine(1);
  EXPECT_EQ(gToolpath.CurLine, 1);
  EXPECT_EQ(view.Redraws, 0);
}

}  // namespace
