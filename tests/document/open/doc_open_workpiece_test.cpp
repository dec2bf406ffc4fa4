// A layout's workpiece record taken back: the workpiece with its contour and Photoshop values,
// and the view the layout was saved with.

#include <gtest/gtest.h>

#include <string>

#include "document/layers/view_layer.h"
#include "document/open/doc_open_test_env.h"
#include "document/open/workpiece_record_apply.h"

namespace {

using DocOpenWorkpiece = TDocOpenTest;

// The record's fields go to two places: shape, zero point and size to the workpiece passed in,
// contour offsets and Photoshop values to the layer table. PsdContourLeft and PsdContourTop arrive
// there as ContourOrgX and ContourOrgY.
TEST_F(DocOpenWorkpiece, TheWorkpieceAndThePhotoshopValuesAreTaken) {
  TLayoutWorkpiece rec = ValidWorkpiece();
  rec.Shape = 1;
  rec.ZeroKind = 3;
  rec.ZeroX = 100;
  rec.ZeroY = 200;
  rec.ContourOfsX = 11;
  rec.ContourOfsY = 12;
  rec.PsdContourLeft = 13;
  rec.PsdContourTop = 14;
  rec.PsdWidth = 300;
  rec.PsdHeight = 400;
  rec.PsdStep = 1600;
  rec.Width = 3200000;
  rec.Height = 4800000;
  // Set beforehand to show that an empty Photoshop path leaves the table's path alone, while the
  // size and step beside it are still replaced.
  gLayers->PsdPath = "/d/kept.psd";
  ApplyWorkpieceRecord(rec, "", "", Doc.Stone);
  EXPECT_EQ(1, Doc.Stone.Shape);
  EXPECT_EQ(3, Doc.Stone.ZeroKind);
  EXPECT_EQ(100, Doc.Stone.ZeroX);
  EXPECT_EQ(200, Doc.Stone.ZeroY);
  EXPECT_EQ(3200000, Doc.Stone.Width);
  EXPECT_EQ(4800000, Doc.Stone.Height);
  EXPECT_EQ(11, gLayers->ContourOfsX);
  EXPECT_EQ(12, gLayers->ContourOfsY);
  EXPECT_EQ(13, gLayers->ContourOrgX);
  EXPECT_EQ(14, gLayers->ContourOrgY);
  EXPECT_EQ("/d/kept.psd", gLayers->PsdPath);  // no source given: the old one stays
  EXPECT_EQ(300, gLayers->PsdWidth);
  EXPECT_EQ(400, gLayers->PsdHeight);
  EXPECT_EQ(1600, gLayers->PsdStep);
  // The same record with a path given replaces the kept one.
  ApplyWorkpieceRecord(rec, "", HomeFile("new.psd"), Doc.Stone);
  EXPECT_EQ(HomeFile("new.psd"), gLayers->PsdPath);
  EXPECT_TRUE(Ui.Shown().empty());
}

// The same shape 2 record is applied twice, first with a readable outline and then with a missing
// file. The second call starts from a workpiece that holds the first contour, so shape 0 and the
// empty path show that the old contour is dropped, not kept.
TEST_F(DocOpenWorkpiece, AContourFileThatCannotBeUsedIsNamed) {
  TLayoutWorkpiece rec = ValidWorkpiece();
  rec.Shape = 2;
  ASSERT_TRUE(WriteText(HomeFile("outline.eps"),
                        "0 0 moveto\n10 0 lineto\n10 5 lineto\n0 5 lineto\n"));
  ApplyWorkpieceRecord(rec, HomeFile("outline.eps"), "", Doc.Stone);
  EXPECT_EQ(2, Doc.Stone.Shape);
  EXPECT_EQ(HomeFile("outline.eps"), Doc.Stone.ContourPath);
  // The outline is 10 wide and 16000 units go to a millimetre, so the width is 10 * 16000 =
  // 160000.
  EXPECT_EQ(160000, Doc.Stone.Width);  // the contour's own size
  // One point more than the four corners written in the file.
  EXPECT_EQ(5u, Doc.StoneContour.size());
  EXPECT_TRUE(Ui.Shown().empty());

  Ui.Answer(IDOK);
  ApplyWorkpieceRecord(rec, HomeFile("gone.dxf"), "", Doc.Stone);
  EXPECT_EQ(0, Doc.Stone.Shape);
  EXPECT_EQ("", Doc.Stone.ContourPath);
  ASSERT_EQ(1u, Ui.Shown().size());
  EXPECT_EQ("Can't open workpiece contour file\n(" + HomeFile("gone.dxf") + ")",
            Ui.Shown()[0].Text);
  EXPECT_EQ("Error", Ui.Shown()[0].Caption);
}

// A saved current layer is trusted only if its slot holds a layer now. Otherwise the first layer
// in display order becomes current, and both masks are cleared with it.
TEST_F(DocOpenWorkpiece, TheRecordsCurrentLayerAndMasksHoldOnlyForALayerInUse) {
  AddPicture("a.bmp", 4, 4);
  AddPicture("b.bmp", 4, 4);
  AddPicture("c.bmp", 4, 4);
  const int slotB = gLayers->Order[1];
  TLayoutWorkpiece rec = ValidWorkpiece();
  // Bits 0 and 2 are selected and bit 1 is locked, so the two masks cannot be mistaken for each
  // other.
  rec.SelMask = 0x5;
  rec.LockedMask = 0x2;
  const struct {
    int cur;
    int wantSlot;
    uint32_t sel, locked;
  } cases[] = {
      {slotB, slotB, 0x5, 0x2},
      {29, gLayers->Order[0], 0, 0},  // not in use: the first used slot
      {-1, gLayers->Order[0], 0, 0},
      {30, gLayers->Order[0], 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cur);
    rec.CurLayer = c.cur;
    ApplyLayoutView(rec);
    EXPECT_EQ(c.wantSlot, gLayers->CurSlot);
    // The slot and the display position of the current layer must move together.
    EXPECT_EQ(gLayers->GetLyrPos(c.wantSlot), gLayers->CurPos);
    EXPECT_EQ(c.sel, gLayers->SelMask);
    EXPECT_EQ(c.locked, gLayers->LockedMask);
  }
}

// Outside the layout view the record gives back zoom, scroll and selection. The selection belongs
// to a layer, so its owner and the layer being viewed are checked along with the rectangle.
TEST_F(DocOpenWorkpiece, ThePictureViewTakesTheZoomScrollAndSelection) {
  AddPicture("a.bmp", 4, 4);
  TLayoutWorkpiece rec = ValidWorkpiece();
  rec.CurLayer = gLayers->Order[0];
  rec.Zoom = 250;
  rec.ScrollX = 30;
  rec.ScrollY = 40;
  rec.PanelScroll = 2;
  rec.SelLayer = gLayers->Order[0];
  rec.SelRect = {1, 2, 3, 4};
  ApplyLayoutView(rec);
  EXPECT_EQ(250, View2D.Zoom);
  EXPECT_EQ(30, View2D.ScrollX);
  EXPECT_EQ(40, View2D.ScrollY);
  EXPECT_EQ((TRect{1, 2, 3, 4}), View2D.Selection);
  EXPECT_EQ(gLayers->Order[0], View2D.SelectionOwner);
  EXPECT_EQ(gLayers->Order[0], GetViewLyr());
  EXPECT_EQ(2, gLayers->PanelScroll);
}

TEST_F(DocOpenWorkpiece, TheLayoutViewTakesTheZoomWithinItsRange) {
  AddPicture("a.bmp", 4, 4);
  // The frame is put in the layout view first, to agree with the view the record was saved in.
  Frame.LayoutView = true;
  TLayoutWorkpiece rec = ValidWorkpiece();
  rec.CurLayer = gLayers->Order[0];
  rec.LayoutView = 1;
  // Far above the range: the zoom is cut to MaxZoom and the zoom text must show the cut value,
  // while the scroll is taken as saved.
  rec.Zoom = 100000;
  rec.ScrollX = 5;
  ApplyLayoutView(rec);
  EXPECT_EQ(View2D.MaxZoom, View2D.Zoom);
  EXPECT_EQ(std::to_string(View2D.MaxZoom), View2D.ZoomText);
  EXPECT_EQ(5, View2D.ScrollX);
}

}  // namespace
