/*
 * Checks the snapshot that GetCmdState gathers from global state: the options, the layer table,
 * the running work, the frame set, the recent documents and the open document, together with what
 * the fake main frame and panels report. A test writes to those sources, takes a snapshot and
 * compares its fields; since the snapshot is a value, it has to be taken again after each change.
 * Some tests pass it on to GetCmdUi to see the resulting check mark or enabled state, others ask
 * CanDeleteLyr or GetBusyLyrSlot directly. Because the sources outlive a single test, the
 * fixture's teardown or the test itself puts them back.
 */
#include "shell/command_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

#include "common/config/recent_docs.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/layer_test_env.h"
#include "document/layers/layer_queries.h"
#include "document/seams/work_thread_services.h"
#include "link/worker/work_thread.h"
#include "shell/command_enabling.h"
#include "shell/command_ids.h"
#include "support/fake_main_frame.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"

namespace {

class CmdStateOfTheCore : public TLayerTableTest {
 protected:
  // The work flag, the work layer and the frame set are globals and would carry over into the next
  // test. They are cleared before the base fixture's own teardown runs.
  void TearDown() override {
    gWorkThread.Flags.WorkRunning = false;
    gWorkThread.WorkLyr.reset();
    gFrameSet.Reset(false);
    TLayerTableTest::TearDown();
  }
  // The current layer's picture (or mask) as mapped pixels.
  void MapPicture(TImgBuf& buf) {
    // Sixteen zero bytes make a 4 x 4 picture with a stride of 4. The buffer only receives their
    // address; Pixels owns them, so they last until the fixture is destroyed, after TearDown.
    Pixels.push_back(std::make_unique<std::vector<uint8_t>>(16, 0));
    buf.Width = buf.Height = buf.Stride = 4;
    buf.IsShared = 1;
    buf.Pixels = Pixels.back()->data();
  }
  // Looks the slot up anew at each call, so a reference taken before SetCurLyr goes on naming the
  // earlier layer.
  TLayer& Current() { return gLayers->GetLyr(gLayers->CurSlot); }

  TFakeMainFrame Frame;
  std::vector<std::unique_ptr<std::vector<uint8_t>>> Pixels;
};

}  // namespace

// The options behind the check marks reach them: each toggle shows what the option holds.
TEST_F(CmdStateOfTheCore, TheOptionsSetTheirCheckMarks) {
  struct TCase {
    int Mode;
    // A member pointer lets one loop drive different options. The mode belongs to the row because
    // one option can serve two commands: IsEnableXYZ is behind ID_ENGRAVE_VERTICAL when engraving
    // and ID_HOLD_DRIVES when milling.
    int TOptions::*Option;
    int Cmd;
  };
  const TCase cases[] = {
      {MD_ENGRAVE, &TOptions::IsTonesEngrave, ID_ENGRAVE_SELECTED_TONES},
      {MD_ENGRAVE, &TOptions::IsEnableXYZ, ID_ENGRAVE_VERTICAL},
      {MD_ENGRAVE, &TOptions::IsCylMode, ID_WORK_ON_CYLINDER},
      {MD_ENGRAVE, &TOptions::IsProcessLyrCurOnly, ID_CURRENT_LAYER_ONLY},
      {MD_ENGRAVE, &TOptions::IsShowLyrOverlap, ID_SHOW_LAYERS_OVERLAP},
      {MD_MILL, &TOptions::IsEnableXYZ, ID_HOLD_DRIVES},
      {MD_MILL, &TOptions::IsMillFastZPlunge, ID_FAST_Z_PLUNGE},
      {MD_MILL, &TOptions::MillTextView3DMode, ID_SHOW_POSITION_3D},
  };
  for (const TCase& c : cases) {
    XOptions.Mode = c.Mode;
    // Reading the mark at 0 first shows that it follows the option and is not simply set in this
    // mode.
    XOptions.*c.Option = 0;
    EXPECT_EQ(GetCmdUi(c.Cmd, GetCmdState()).Check, 0) << c.Cmd;
    XOptions.*c.Option = 1;
    EXPECT_EQ(GetCmdUi(c.Cmd, GetCmdState()).Check, 1) << c.Cmd;
    // Back to 0, so that the next row starts without this option's mark.
    XOptions.*c.Option = 0;
  }
  XOptions.Mode = MD_SURF;
  XOptions.ScanOpt.IsViewWire = 1;
  EXPECT_EQ(GetCmdState().IsViewWire, 1);
}

TEST_F(CmdStateOfTheCore, ReadsTheCurrentLayer) {
  XOptions.Mode = MD_ENGRAVE;
  TCmdState s = GetCmdState();
  EXPECT_FALSE(s.HasLayers);
  EXPECT_FALSE(s.LayerHasContent);

  AddLayers(2, LF_RASTER);
  // SetCurLyr takes a position in the layer order, whereas GetLyr takes a slot. Tests that hold a
  // slot convert it with GetLyrPos first.
  gLayers->SetCurLyr(1, true);
  s = GetCmdState();
  EXPECT_TRUE(s.HasLayers);
  EXPECT_TRUE(s.CurLayerRaster);
  EXPECT_FALSE(s.LayerHasContent);  // no picture yet
  EXPECT_FALSE(s.CurLayerHasMask);

  TLayer& l = Current();
  MapPicture(l.Img);
  MapPicture(l.Mask);
  l.MaskState.IsMaskOn = 1;
  l.MaskState.MaskMode = 1;
  l.Contrast = 1;
  l.Material.MtMode = MT_COMBINED;
  // Locks are kept as one bit per slot, but the selection below as one bit per position. The two
  // shifts must not be swapped once slots and positions differ.
  gLayers->LockedMask = 1u << l.Slot;
  gLayers->IsLayout = 1;
  gLayers->SelMask = 1u;  // the other layer, at position 0
  gLayers->CopiedMaterial.CpStep = 1600;
  s = GetCmdState();
  EXPECT_TRUE(s.LayerHasContent);
  EXPECT_TRUE(s.CurLayerHasPicture);
  EXPECT_TRUE(s.CurLayerHasMask);
  EXPECT_TRUE(s.MaskShown);
  EXPECT_TRUE(s.MaskInverted);
  EXPECT_TRUE(s.CurLayerContrast);
  EXPECT_TRUE(s.CurLayerLocked);
  EXPECT_EQ(s.CurLayerMtMode, MT_COMBINED);
  EXPECT_TRUE(s.IsLayoutDoc);
  EXPECT_TRUE(s.OtherLayerSelected);
  EXPECT_TRUE(s.MaterialCopied);
  EXPECT_FALSE(s.LayerHeldByWork);
  EXPECT_TRUE(s.CanDeleteLayer);
  // Only the current layer selected: nothing besides it.
  gLayers->SelMask = 1u << 1;
  EXPECT_FALSE(GetCmdState().OtherLayerSelected);
  // A vector layer holds content by its path.
  const int vector = gLayers->NewLyr(gLayers->Count, LF_VECTOR);
  gLayers->SetCurLyr(gLayers->GetLyrPos(vector), true);
  EXPECT_FALSE(GetCmdState().LayerHasContent);
  // A path object with nothing added to it is enough: for a vector layer the presence of the path
  // decides, not what it contains.
  Current().VecPath = std::make_shared<TVecPath>();
  s = GetCmdState();
  EXPECT_TRUE(s.LayerHasContent);
  EXPECT_TRUE(s.CurLayerVector);
  EXPECT_FALSE(s.CurLayerRaster);
}

TEST_F(CmdStateOfTheCore, TheLayerInWorkIsHeldAndOnlyARepeatPassBesideItMayGo) {
  XOptions.Mode = MD_ENGRAVE;
  const std::vector<int> slots = AddLayers(2, LF_RASTER);
  gLayers->IsLayout = 1;
  gLayers->SetCurLyr(gLayers->GetLyrPos(slots[0]), true);
  EXPECT_TRUE(CanDeleteLyr());
  gWorkThread.Flags.WorkRunning = true;
  WorkThreadServices().SetWorkLyr(&gLayers->GetLyr(slots[0]));
  TCmdState s = GetCmdState();
  EXPECT_TRUE(s.LayerHeldByWork);
  EXPECT_TRUE(s.CurLayerHeldByWork);
  EXPECT_FALSE(s.CanDeleteLayer);
  // The other layer is free, but only a repeat pass may go while work runs.
  gLayers->SetCurLyr(gLayers->GetLyrPos(slots[1]), true);
  s = GetCmdState();
  // LayerHeldByWork says that some layer is in work and stays true after the switch;
  // CurLayerHeldByWork follows the current layer and turns false.
  EXPECT_TRUE(s.LayerHeldByWork);
  EXPECT_FALSE(s.CurLayerHeldByWork);
  EXPECT_FALSE(s.CanDeleteLayer);
  gLayers->GetLyr(slots[1]).Flags |= LF_REPEAT;
  EXPECT_TRUE(CanDeleteLyr());
  // Work is stopped here so that the refusals below come from the layout and panel rules, not from
  // a running job.
  gWorkThread.Flags.WorkRunning = false;
  // Outside a layout the first slot stays.
  gLayers->IsLayout = 0;
  gLayers->SetCurLyr(gLayers->GetLyrPos(slots[0]), true);
  EXPECT_FALSE(CanDeleteLyr());
  // The Frames panel open keeps every layer.
  gLayers->IsLayout = 1;
  // The same layer in a layout could be deleted at the start of this test, so the open panel alone
  // makes the difference.
  Frame.FramePanelOpen = true;
  EXPECT_FALSE(CanDeleteLyr());
}

TEST_F(CmdStateOfTheCore, TheFramesPanelHoldsTheLayerOfItsTrace) {
  XOptions.Mode = MD_ENGRAVE;
  const std::vector<int> slots = AddLayers(2, LF_RASTER);
  EXPECT_EQ(GetBusyLyrSlot(), -1);
  {
    // The braces release the lock before GetBusyLyrSlot is called, so the reader never runs while
    // this thread still holds it.
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.BusyLayer = &gLayers->GetLyr(slots[1]);
  }
  EXPECT_EQ(GetBusyLyrSlot(), slots[1]);
  gLayers->SetCurLyr(gLayers->GetLyrPos(slots[1]), true);
  EXPECT_TRUE(GetCmdState().CurLayerHeldByWork);
  // Running work's layer comes first.
  gWorkThread.Flags.WorkRunning = true;
  // BusyLayer still points to slots[1], so both sources name a layer and the order between them is
  // what gets tested.
  WorkThreadServices().SetWorkLyr(&gLayers->GetLyr(slots[0]));
  EXPECT_EQ(GetBusyLyrSlot(), slots[0]);
}

TEST_F(CmdStateOfTheCore, ReadsTheSeamsOfViewsAndPanels) {
  XOptions.Mode = MD_ENGRAVE;
  StonePreview.PreviewShown = true;
  StonePreview.PreviewReady = true;
  Panels.MaterialState = 1;
  Frame.FramePanelOpen = true;
  Frame.FramePanelMode = 3;
  Frame.SelectionRect = TRect{0, 0, 10, 10};
  TCmdState s = GetCmdState();
  EXPECT_TRUE(s.StonePreviewOn);
  EXPECT_TRUE(s.StonePreviewReady);
  EXPECT_TRUE(s.MaterialUnsaved);
  EXPECT_EQ(s.FramePanelMode, 3);
  EXPECT_TRUE(s.HasSelection);
  EXPECT_FALSE(s.SplitPane);  // engraving without the vector screen mode
  Frame.FramePanelFrame = 7;
  {
    std::lock_guard lock(gFrameSet.Lock);
    TFrameList& bmp = gFrameSet.Lists[TR_BMP];
    bmp.kind = TR_BMP;
    bmp.InitArray();
    // Default frames count as well: indices 0 to 11 give a RasterFrameCount of 12.
    for (int i = 0; i < 12; ++i) bmp.SetFrame(i, TFrame{});
  }
  s = GetCmdState();
  EXPECT_EQ(s.FramePanelCurFrame, 7);
  EXPECT_EQ(s.RasterFrameCount, 12);
  // The fake still holds mode 3; a closed panel has to be reported as 0 regardless.
  Frame.FramePanelOpen = false;
  EXPECT_EQ(GetCmdState().FramePanelMode, 0);
  for (int mode : {MD_SURF, MD_MILL}) {
    XOptions.Mode = mode;
    EXPECT_TRUE(GetCmdState().SplitPane) << mode;
  }
}

TEST_F(CmdStateOfTheCore, ARecentDocumentIsThereOnceTheListHoldsOne) {
  // The fixture does not restore the recent list, so the test keeps a copy. EXPECT failures do not
  // end the test, which means the last line still puts it back.
  const TRecentDocs kept = gRecentDocs;
  gRecentDocs = TRecentDocs();
  EXPECT_FALSE(GetCmdState().HasRecentDoc);
  gRecentDocs.Entries[0] = {-1, "/stones/plate.kwl"};
  EXPECT_TRUE(GetCmdState().HasRecentDoc);
  EXPECT_TRUE(GetCmdUi(ID_OPEN_LAST, GetCmdState()).Enabled);
  gRecentDocs = kept;
}

// A selection counts for the view only where its owner is shown: the workpiece in the layout
// view, a layer in the single-layer view while it (or a repeat pass of it) is current.
TEST_F(CmdStateOfTheCore, TheSelectionCountsWhereItsOwnerIsShown) {
  XOptions.Mode = MD_ENGRAVE;
  const std::vector<int> slots = AddLayers(3, LF_RASTER);
  TLayer& pass = gLayers->GetLyr(slots[2]);
  pass.Flags |= LF_REPEAT;
  pass.BaseSlot = slots[0];
  struct TCase {
    const char* Name;
    bool LayoutView;
    // Slot of the layer that owns the selection, or -2 for the workpiece.
    int Owner;
    int Current;
    TRect Rect;
    bool OnView;
  };
  const TRect rect{0, 0, 40, 30};
  const TCase cases[] = {
      {"the workpiece's in the layout view", true, -2, slots[0], rect, true},
      {"a layer's in the layout view", true, slots[0], slots[0], rect, false},
      {"the current layer's", false, slots[0], slots[0], rect, true},
      {"another layer's", false, slots[1], slots[0], rect, false},
      {"the workpiece's in the layer view", false, -2, slots[0], rect, false},
      {"the base's while its repeat pass is current", false, slots[0], slots[2], rect, true},
      {"an empty one", false, slots[0], slots[0], TRect{0, 0, 40, 0}, false},
  };
  for (const TCase& c : cases) {
    Frame.LayoutView = c.LayoutView;
    Frame.SelectionLayer = c.Owner;
    Frame.SelectionRect = c.Rect;
    gLayers->SetCurLyr(gLayers->GetLyrPos(c.Current), true);
    const TCmdState s = GetCmdState();
    EXPECT_EQ(s.SelectionOnView, c.OnView) << c.Name;
    // HasSelection ignores the owner and asks only for a non-empty rectangle. Testing bottom is
    // enough here, because the rectangles start at 0,0 and the empty one is 40 wide but 0 high.
    EXPECT_EQ(s.HasSelection, c.Rect.bottom != 0) << c.Name;
  }
}

// "Reselect" reads the selection the document keeps; without a document there is none.
TEST_F(CmdStateOfTheCore, TheRemovedSelectionIsTheDocuments) {
  EXPECT_FALSE(GetCmdState().RememberedSelection);
  CKweltDoc doc;
  gDoc = &doc;
  EXPECT_FALSE(GetCmdState().RememberedSelection);
  doc.Rect = TRect{0, 0, 16000, 16000};
  EXPECT_TRUE(GetCmdState().RememberedSelection);
  doc.Rect = TRect{0, 0, 16000, 0};
  EXPECT_FALSE(GetCmdState().RememberedSelection);
  // The document is a local variable, so the global pointer must be cleared before it goes out of
  // scope.
  gDoc = nullptr;
}
