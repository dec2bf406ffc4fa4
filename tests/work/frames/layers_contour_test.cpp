// The layers contour in engraving: the outline of the union of the chosen layers as the machine
// covers them (a drawing by its toolpath), made the TR_CONT frames; the layers it takes, what it
// refuses and the working maps it leaves behind (none).

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/layer_test_env.h"
#include "document/layers/layer.h"
#include "link/worker/work_thread.h"
#include "support/fake_layout_view_frame.h"
#include "support/fake_main_frame.h"
#include "support/scripted_ui.h"
#include "surface/grid/scan_grid.h"
#include "toolpath/model/toolpath.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/frames/frame_contour.h"
#include "work/frames/layers_contour.h"

namespace {

constexpr int MM = 16000;

// Motor steps of 0.1 mm: frames count tenths of a millimetre.
class LayersContourTest : public TLayerTableTest {
 protected:
  void SetUp() override {
    TLayerTableTest::SetUp();
    XOptions.Mode = MD_ENGRAVE;
    XOptions.IsLaserEngrave = 0;
    XOptions.StepX = XOptions.StepY = 1600;
    XOptions.HStep = 0;
    XOptions.BoardIC = 0;
    XOptions.VContour = 1200;
    XOptions.DxfZff_Mkm = 2000;
    gWorkThread.Reset();
    gToolpath.Reset(true, false);
    gFrameSet.Reset(false);
    std::lock_guard lock(gFrameSet.Lock);
    for (int kind = 0; kind < TRACE_KIND_COUNT; ++kind) gFrameSet.Lists[kind].kind = kind;
  }
  void TearDown() override {
    gWorkThread.Reset();
    gToolpath.Reset(true, false);
    gFrameSet.Reset(false);
    TLayerTableTest::TearDown();
  }

  // A visible drawing of a square of 5 mm with a diagonal, its top-left corner at (x, y) mm;
  // made current.
  TLayer& Drawing(int x, int y) {
    const int slot = gLayers->NewLyr(gLayers->Count, LF_VECTOR);
    TLayer& l = gLayers->GetLyr(slot);
    l.Flags |= LF_VISIBLE;
    l.Material = MakeTestMaterial(MT_VECTOR, "cut");
    l.VecPath = std::make_shared<TVecPath>();
    l.VecPath->points = {{0, 0}, {5000, 0}, {5000, 5000}, {0, 5000}, {0, 0}, {5000, 5000}};
    l.VecPath->types = {0, 1, 1, 1, 1, 0, 1};
    l.VecPath->types.pop_back();
    l.VecPath->types.back() = 1;
    l.VecPath->types[5] = 1;
    l.VecW = l.VecH = 5000;
    l.SrcPath = Home.File("d" + std::to_string(slot) + ".kvx");
    l.X = x * MM;
    l.Y = y * MM;
    gLayers->SetCurLyr(gLayers->GetLyrPos(slot), true);
    return l;
  }
  static bool WorkFilesLeft() {
    return std::ifstream(GetDataPath("imgc.kwv")).good() ||
           std::ifstream(GetDataPath("imgcu.kwv")).good();
  }
  // The box of the contour's frames, in motor steps.
  static TRect FramesBox() {
    TRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    const TFrameList& list = gFrameSet.Lists[TR_CONT];
    for (int i = 0; i < list.GetCount(); ++i) {
      TFrame f;
      if (!list.GetFrame(i, f)) continue;
      box = {std::min(box.left, f.x), std::min(box.top, f.y), std::max(box.right, f.x),
             std::max(box.bottom, f.y)};
    }
    return box;
  }
  int Build(int selMode, bool& noLayers) {
    return MakeLayersContour(false, selMode, false, noLayers, false);
  }

  TFakeMainFrame Frame;
  // The contour is made in the layout view, which it switches on.
  TFakeLayoutViewFrame LayoutView{Frame};
  TScriptedUi Ui;
};

TEST_F(LayersContourTest, TheCurrentLayerIsTakenEvenWhenHidden) {
  TLayer& l = Drawing(10, 20);
  l.Flags &= ~LF_VISIBLE;
  bool noLayers = true;
  ASSERT_NE(Build(CONT_LYRS_CURRENT, noLayers), 0);
  EXPECT_FALSE(noLayers);
  EXPECT_TRUE(Frame.LayoutView);
  EXPECT_FALSE(WorkFilesLeft());
  // The square from (10, 20) to (15, 25) mm, within one cell of the contour grid (0.4 mm).
  const TRect box = FramesBox();
  EXPECT_NEAR(box.left, 100, 4);
  EXPECT_NEAR(box.top, 200, 4);
  EXPECT_NEAR(box.right, 150, 4);
  EXPECT_NEAR(box.bottom, 250, 4);
  EXPECT_NEAR(gFrameSet.ContLenMm, 20.0, 4 * 0.4);
  EXPECT_TRUE(Ui.Shown().empty());

  // The visible layers are none.
  Ui.Answer(IDOK);
  EXPECT_EQ(Build(CONT_LYRS_VISIBLE, noLayers), 0);
  EXPECT_TRUE(noLayers);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "No layers found accepted to given selection");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Error");
  EXPECT_FALSE(WorkFilesLeft());
}

TEST_F(LayersContourTest, ASelectionMissingEveryLayerGives351) {
  Drawing(10, 20);
  Drawing(40, 20);
  Frame.SelectionRect = {100 * MM, 100 * MM, 120 * MM, 120 * MM};
  Frame.SelectionLayer = -2;
  Ui.Answer(IDOK);
  bool noLayers = false;
  EXPECT_EQ(Build(CONT_LYRS_VISIBLE, noLayers), 0);
  EXPECT_TRUE(noLayers);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text,
            "Work region is empty. No objects to engrave.\nMaybe picture is outside workpiece "
            "working area.");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Error");
  EXPECT_FALSE(gFrameSet.HasFrames(TR_CONT));
  EXPECT_FALSE(WorkFilesLeft());
}

TEST_F(LayersContourTest, TwoLayersFarApartAreJoinedIntoOneOutline) {
  Drawing(10, 20);
  Drawing(60, 22);
  bool noLayers = false;
  ASSERT_NE(Build(CONT_LYRS_VISIBLE, noLayers), 0);
  EXPECT_FALSE(WorkFilesLeft());
  const TRect box = FramesBox();
  EXPECT_NEAR(box.left, 100, 4);
  EXPECT_NEAR(box.top, 200, 4);
  EXPECT_NEAR(box.right, 650, 4);
  EXPECT_NEAR(box.bottom, 270, 4);
  // One closed outline around both: it ends where it starts, and it runs along the 55 mm from
  // one square to the other there and back (the squares alone measure 40 mm).
  const TFrameList& list = gFrameSet.Lists[TR_CONT];
  TFrame first, last;
  ASSERT_TRUE(list.GetFrame(0, first));
  ASSERT_TRUE(list.GetFrame(list.GetCount() - 1, last));
  EXPECT_EQ(first.x, last.x);
  EXPECT_EQ(first.y, last.y);
  EXPECT_GT(gFrameSet.ContLenMm, 2 * 55.0);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(LayersContourTest, NothingIsBuiltWhileWorkRunsOrResumeJobIsOpen) {
  Drawing(10, 20);
  struct TCase {
    const char* What;
    bool Running, Resume;
  };
  const TCase cases[] = {{"work runs", true, false}, {"\"Resume Job\" is open", false, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    gWorkThread.Flags.WorkRunning = c.Running;
    Frame.ResumeDialogOpen = c.Resume;
    bool noLayers = true;
    EXPECT_EQ(Build(CONT_LYRS_VISIBLE, noLayers), 0);
    EXPECT_FALSE(noLayers);
    EXPECT_FALSE(gFrameSet.HasFrames(TR_CONT));
  }
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(LayersContourTest, APictureWithNothingToEngraveIsLeftOutWithItsReason) {
  const int slot = gLayers->NewLyr(gLayers->Count, LF_RASTER);
  TLayer& picture = gLayers->GetLyr(slot);
  picture.Flags |= LF_VISIBLE;
  picture.Name = "photo";
  // 10 x 5 mm beside the drawing; no picture file is needed: its trace is asked, not read.
  picture.Img.Width = 100;
  picture.Img.Height = 50;
  picture.Material.CpStep = 1600;
  picture.X = 30 * MM;
  picture.Y = 20 * MM;
  Drawing(10, 20);
  // The picture's trace finds its work region empty.
  gFrameSet.Reason = TRC_EMPTY_RECT;
  bool noLayers = false;
  ASSERT_NE(Build(CONT_LYRS_VISIBLE, noLayers), 0);
  EXPECT_EQ(Ui.StatusText(),
            "Layer \"photo\" is left out of the contour: nothing of it lies in the work region");
  // The contour goes around the drawing alone.
  EXPECT_NEAR(FramesBox().right, 150, 4);
  EXPECT_FALSE(WorkFilesLeft());
}

TEST_F(LayersContourTest, TheScanGridModeLaysTheScanGridOverItsUnion) {
  CKweltDoc doc;
  doc.Stone.Width = 100 * MM;
  doc.Stone.Height = 60 * MM;
  gDoc = &doc;
  gScanGrid.Path = GetDataPath("imgg.kwv");
  Drawing(10, 20);
  Drawing(60, 22);
  bool noLayers = true;
  EXPECT_EQ(MakeLayersContour(true, CONT_LYRS_VISIBLE, false, noLayers, false), 1);
  EXPECT_FALSE(noLayers);
  EXPECT_FALSE(gFrameSet.HasFrames(TR_CONT));
  // The union's rectangle stays: from the first square's corner to the second square's far
  // corner, its right and bottom on the contour grid (0.4 mm); the grid lies over it.
  const TRect area{10 * MM, 20 * MM, 65 * MM + 3200, 27 * MM + 3200};
  EXPECT_EQ(gFrameSet.ContourRect, area);
  EXPECT_TRUE(gScanGrid.IsOpen());
  EXPECT_EQ((TRect{gScanGrid.Rect[0], gScanGrid.Rect[1], gScanGrid.Rect[2], gScanGrid.Rect[3]}), area);
  EXPECT_GT(gScanGrid.NScanPoints, 0);
  EXPECT_TRUE(gFrameSet.HasFrames(TR_SGRID));
  EXPECT_FALSE(WorkFilesLeft());
  EXPECT_FALSE(std::ifstream(GetDataPath("imgcw.kwv")).good());
  EXPECT_TRUE(Ui.Shown().empty());
  gScanGrid.Close(true);
  gDoc = nullptr;
}

TEST_F(LayersContourTest, ASelectionCutsADrawingToWhatLiesInIt) {
  Drawing(10, 20);
  // The left 2 mm of the 5 mm square.
  Frame.SelectionRect = {0, 0, 12 * MM, 100 * MM};
  Frame.SelectionLayer = -2;
  bool noLayers = true;
  ASSERT_NE(Build(CONT_LYRS_VISIBLE, noLayers), 0);
  EXPECT_FALSE(noLayers);
  const TRect box = FramesBox();
  EXPECT_NEAR(box.left, 100, 4);
  EXPECT_NEAR(box.right, 120, 4);
  EXPECT_NEAR(box.top, 200, 4);
  EXPECT_NEAR(box.bottom, 250, 4);
  EXPECT_FALSE(WorkFilesLeft());
  EXPECT_TRUE(Ui.Shown().empty());
}

}  // namespace
