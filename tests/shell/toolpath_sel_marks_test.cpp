// The selection marks on the program's toolpath: the range and its saved copy, Deselect
// dropping a vector layer's own range in engraving, and a named layout marked changed outside
// milling only.

#include "shell/toolpath_sel_marks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "document/layer_test_env.h"
#include "shell/command_ids.h"
#include "support/fake_main_frame.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/services/sel_marks.h"

namespace {

class ToolpathSelMarks : public TLayerTableTest {
 protected:
  void SetUp() override {
    TLayerTableTest::SetUp();
    gToolpath.Reset(true, false);
    const std::string path = Home.File("p.tap");
    std::ofstream out(path, std::ios::binary);
    // Twenty lines, numbered from 0, so a range to the end must stop at 19.
    for (int i = 0; i < 20; ++i) out << "G1 X" << i << "\n";
    // Closed before the read, so that the buffered lines are in the file by then.
    out.close();
    ASSERT_EQ(gToolpath.Read(std::fopen(path.c_str(), "rb"), path, false, false, 0, -1), GERR_NONE);
    gToolpath.CurLine = 7;
  }
  void TearDown() override {
    // gToolpath is global and would carry this program and its marks into later tests.
    gToolpath.Reset(true, false);
    TLayerTableTest::TearDown();
  }
  TFakeMainFrame Frame;
};

TEST_F(ToolpathSelMarks, MarksSetTheToolpathsRangeAndDeselectRestoreRoundTrips) {
  XOptions.Mode = MD_MILL;
  // Runs from the current line, 7, to the last one.
  MarkToolpathSelection(SELMARK_TO_END);
  EXPECT_EQ(gToolpath.SelFirstLine, 7);
  EXPECT_EQ(gToolpath.SelLastLine, 19);
  EXPECT_TRUE(RunSelectionMarkCommand(ID_LINES_DESELECT));
  EXPECT_EQ(gToolpath.SelFirstLine, -1);
  // Deselect moves the range into SelSpare and puts -1 in its place; the restore below moves it
  // back and leaves the copy at -1.
  EXPECT_EQ(gToolpath.SelSpare[0], 7);
  EXPECT_TRUE(RunSelectionMarkCommand(ID_RESTORE_SELECTION));
  EXPECT_EQ(gToolpath.SelFirstLine, 7);
  EXPECT_EQ(gToolpath.SelLastLine, 19);
  EXPECT_EQ(gToolpath.SelSpare[0], -1);
  // Moving the current line shows that the mark replaces the restored range 7 to 19 with 0 to 12
  // and does not extend it.
  gToolpath.CurLine = 12;
  EXPECT_TRUE(RunSelectionMarkCommand(ID_SELECT_FROM_BEGIN));
  EXPECT_EQ(gToolpath.SelFirstLine, 0);
  EXPECT_EQ(gToolpath.SelLastLine, 12);
  EXPECT_FALSE(RunSelectionMarkCommand(ID_ZOOM_IN));
}

TEST_F(ToolpathSelMarks, ANamedLayoutIsMarkedChangedOutsideMillingOnly) {
  const int slot = AddLayers(1, LF_VECTOR)[0];
  // SetCurLyr takes a position in the layer order while GetLyr takes a slot, hence the conversion.
  gLayers->SetCurLyr(gLayers->GetLyrPos(slot), true);
  // A range other than -1, so that the Deselect below has something to drop.
  gLayers->GetLyr(slot).VecView.SelBegin = 3;
  gLayers->GetLyr(slot).VecView.SelEnd = 4;
  gLayers->IsLayout = 1;
  gLayers->LayoutPath = Home.File("a.kwl");
  // Cleared after the layer is added and set up, so bits found later come from the marks alone.
  gLayers->ModifiedMask = 0;
  XOptions.Mode = MD_MILL;
  MarkToolpathSelection(SELMARK_BEGIN);
  EXPECT_EQ(gLayers->ModifiedMask, 0u);
  XOptions.Mode = MD_ENGRAVE;
  MarkToolpathSelection(SELMARK_DESELECT);
  // The whole layout is marked, with the bits of all layers set, although only one layer lost its
  // range.
  EXPECT_EQ(gLayers->ModifiedMask & ALL_LAYERS_MASK, ALL_LAYERS_MASK);
  EXPECT_EQ(gLayers->GetLyr(slot).VecView.SelBegin, -1);
  EXPECT_EQ(gLayers->GetLyr(slot).VecView.SelEnd, -1);
}

}  // namespace
