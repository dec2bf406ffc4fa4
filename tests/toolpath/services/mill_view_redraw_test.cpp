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
  void Redraw3DView() override { ++Redraws; }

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

}  // namespace
