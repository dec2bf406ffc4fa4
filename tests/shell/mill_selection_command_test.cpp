// "Start milling the selection...": a selection without moves (none, or only the commands of
// comment and settings lines) gives 550; one with a move opens the milling start dialog in its
// selection form.

#include "shell/mill_selection_command.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/options/options_record.h"
#include "document/seams/null/core/null_toolpath_services.h"
#include "support/installed_seam.h"
#include "support/temp_folder.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/model/vec_cmd.h"
#include "work/start/start_test_env.h"

namespace {

// Records which form of the start dialog was asked for and answers as if the user cancelled, so no
// milling follows.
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
  // The range is the same in every test, so the outcomes differ only through the selected
  // commands.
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
    // The commands are mapped from a file in Folder, so the toolpath is reset while that folder
    // still exists.
    gToolpath.Reset(true, false);
    TStartTest::TearDown();
  }
  // Commands 0..2 mark comment lines, 3 sets the feed, 4 and 5 move.
  void ReadCommands() {
    TMapArrayOf<TVecCmd>& a = gToolpath.Cmds;
    ASSERT_EQ(a.BeginWrite(Folder.File("cmds")), 1);
    for (int i = 0; i < 6; ++i) {
      TVecCmd c;
      c.Line = static_cast<uint32_t>(i);
      if (i < 4) {
        // A special command is marked in Dz, with its kind in Dx and its value in Dy. The last two
        // commands leave Dz alone, so their Dx is a real movement.
        c.Dz = VEC_SPECIAL;
        c.Dx = i < 3 ? VCMD_LINE : VCMD_FEED;
        c.Dy = 100;
      } else {
        c.Dx = 100;
      }
      a.Append(c);
    }
    ASSERT_EQ(a.Close(false), 1);
    // The array is written and closed first, then opened again for reading; the line range is
    // updated once the commands can be read.
    ASSERT_EQ(a.OpenRead(Folder.File("cmds"), TMapOpen::Read), 1);
    gToolpath.UpdateLineRange();
  }
  TTempFolder Folder;
  TSelectionFrame Frame;
  TSelectedLines Lines;
};

TEST_F(MillSelectionCommand, ASelectionWithoutMovesGives550) {
  ReadCommands();
  struct TCase {
    int First, Last;
  };
  // An end of -1 means no selection, even when the other end is the move at 4. 6 to 5 is reversed,
  // 0 to 2 holds comment lines only, and 1 to 3 adds a feed setting, which moves nothing either.
  for (const TCase& c : {TCase{-1, -1}, TCase{-1, 4}, TCase{6, 5}, TCase{0, 2}, TCase{1, 3}}) {
    gToolpath.SelFirstCmd = c.First;
    gToolpath.SelLastCmd = c.Last;
    Ui.Answer(IDOK);
    StartMillingSelection();
  }
  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 5u);
  for (const auto& s : shown)
    EXPECT_EQ(s.Text, "There are no movement commands to execute inside the selection");
  EXPECT_TRUE(Frame.Forms.empty());
}

TEST_F(MillSelectionCommand, ASelectionWithAMoveOpensTheSelectionForm) {
  ReadCommands();
  // From 3 the selection begins with the feed setting but reaches the moves at 4 and 5; from 5 it
  // is a single move. One move anywhere is enough.
  for (int first : {3, 5}) {
    gToolpath.SelFirstCmd = first;
    gToolpath.SelLastCmd = 5;
    StartMillingSelection();
  }
  EXPECT_EQ(Frame.Forms,
            (std::vector<TMillStartForm>{TMillStartForm::Selection, TMillStartForm::Selection}));
  EXPECT_TRUE(Ui.Shown().empty());
}

}  // namespace
