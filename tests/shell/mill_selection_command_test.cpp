// "Start milling the selection...": a selection without machine commands gives 550; one with
// commands opens the milling start dialog in its selection form.

#include "shell/mill_selection_command.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/options/options_record.h"
#include "document/seams/null/core/null_toolpath_services.h"
#include "support/installed_seam.h"
#include "toolpath/model/toolpath.h"
#include "work/start/start_test_env.h"

namespace {

class TSelectionFrame final : public TNullWorkFrame {
 public:
  int RunWStartMill(TMillStartForm form) override {
    Forms.push_back(form);
    return IDCANCEL;
  }
  std::vector<TMillStartForm> Forms;
};

class TSelectedLines final : public TNullToolpathServices {
 public:
  void GetToolpathSelRange(int& begin, int& end) override {
    begin = 9;
    end = 19;
  }

 private:
  TInstalledSeam<IToolpathServices> Installed{gToolpathServices, this};
};

class MillSelectionCommand : public TStartTest {
 protected:
  void SetUp() override {
    TStartTest::SetUp();
    SetWorkFrame(&Frame);
    XOptions.Mode = MD_MILL;
  }
  void TearDown() override {
    gToolpath.SelFirstCmd = gToolpath.SelLastCmd = -1;
    TStartTest::TearDown();
  }
  TSelectionFrame Frame;
  TSelectedLines Lines;
};

TEST_F(MillSelectionCommand, ASelectionWithoutCommandsGives550) {
  struct TCase {
    int First, Last;
  };
  for (const TCase& c : {TCase{-1, -1}, TCase{-1, 4}, TCase{6, 5}}) {
    gToolpath.SelFirstCmd = c.First;
    gToolpath.SelLastCmd = c.Last;
    Ui.Answer(IDOK);
    StartMillingSelection();
  }
  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 3u);
  for (const auto& s : shown)
    EXPECT_EQ(s.Text, "There are no movement commands to execute inside the selection");
  EXPECT_TRUE(Frame.Forms.empty());
}

TEST_F(MillSelectionCommand, ASelectionWithCommandsOpensTheSelectionForm) {
  gToolpath.SelFirstCmd = 3;
  gToolpath.SelLastCmd = 3;
  StartMillingSelection();
  EXPECT_EQ(Frame.Forms, std::vector<TMillStartForm>{TMillStartForm::Selection});
  EXPECT_TRUE(Ui.Shown().empty());
}

}  // namespace
