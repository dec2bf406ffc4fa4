/*
 * Checks how the image frame is built from layers and then moves them. SetImgFrameLyrs collects
 * the members, rounds their joint rectangle out to the edit grid and stores their offsets from its
 * corner; PlaceImgFrameLyrs later writes frame position plus offset back to them. Further tests
 * cover the undo record, transform mode and the frame's masked flag. The state is global, so a
 * test sets up layers, current layer and selection before it asks for the frame.
 */
#include "document/layers/image_frame.h"

#include <gtest/gtest.h>

#include "common/frame/panel_rules.h"
#include "common/options/options_record.h"
#include "common/units/units.h"
#include "document/fake_document_services.h"
#include "document/layer_test_env.h"
#include "document/layers/undo_slot.h"
#include "document/seams/panel_services.h"
#include "support/picture_files.h"
#include "support/scripted_ui.h"

namespace {

class ImageFrame : public TLayerTableTest {
 protected:
  void SetUp() override {
    TLayerTableTest::SetUp();
    SavedStep = gVecEditStep;
    // The edit step is a global that the tests change, so the old value is kept here and put back
    // in TearDown; otherwise later fixtures would inherit this grid.
    gVecEditStep = VEC_EDIT_STEP_MM;
    InitUndoSlotNames();
  }
  void TearDown() override {
    gVecEditStep = SavedStep;
    TLayerTableTest::TearDown();
  }
  // A vector layer of w x h micrometres at (x, y).
  TLayer& AddVector(int32_t x, int32_t y, float w = 0, float h = 0) {
    // x and y are in units of 1/16 micrometre while w and h are in micrometres. Tests keep the
    // returned reference while adding more layers, so the table must not move its layers then.
    TLayer& l = gLayers->GetLyr(AddLayers(1, LF_VECTOR)[0]);
    l.X = x;
    l.Y = y;
    l.VecW = w;
    l.VecH = h;
    return l;
  }
  TLayer& AddPass(TLayer& base) {
    TLayer& p = gLayers->GetLyr(AddLayers(1, LF_VECTOR | LF_REPEAT)[0]);
    p.BaseSlot = base.Slot;
    // A group's base names itself in BaseSlot and its passes name the base, so the whole group
    // shares one value.
    base.BaseSlot = base.Slot;
    p.X = base.X;
    p.Y = base.Y;
    return p;
  }
  void MapPicture(TImgBuf& buf, const std::string& name, int w, int h) {
    const std::string path = Home.Path + "/" + name;
    ASSERT_TRUE(WritePatternPicture(path, w, h));
    auto file = TImgFile::Open(path, true);
    ASSERT_TRUE(buf.AttachFile(file));
  }
  std::vector<int> Members() const {
    return std::vector<int>(gLayers->FrameSlots.begin(),
                            gLayers->FrameSlots.begin() + gLayers->FrameCount);
  }

  int SavedStep = 0;
  TFakeDocumentServices Files;
};

TEST_F(ImageFrame, LayerRectangles) {
  TLayer& v = AddVector(100, 200, 100.03f, 0.5f);
  EXPECT_EQ(GetLyrRect(v), (TRect{100, 200, 1700, 208}));  // 1600.48 and 8 units

  TLayer& r = gLayers->GetLyr(AddLayers(1)[0]);
  r.X = 10;
  r.Y = 20;
  r.Material.CpStep = 160;
  EXPECT_EQ(GetLyrRect(r), (TRect{10, 20, 10, 20}));  // no picture
  MapPicture(r.Img, "pict.bmp", 4, 3);
  // A raster layer's size is its pixel count times CpStep: 4 x 160 = 640 wide and 3 x 160 = 480
  // high.
  EXPECT_EQ(GetLyrRect(r), (TRect{10, 20, 10 + 640, 20 + 480}));
  MapPicture(r.WorkImg, "work.bmp", 8, 6);
  EXPECT_EQ(GetLyrRect(r), (TRect{10, 20, 10 + 1280, 20 + 960}));

  r.Flags &= ~LF_USED;
  EXPECT_EQ(GetLyrRect(r), (TRect{10, 20, 10, 20}));
}

// Left and top edges round down, right and bottom edges round up, also below zero: with a step of
// 1600, -3300 goes to -4800 and -1700 to -1600. Plain integer division cuts towards zero and would
// give -3200 for the left edge.
TEST_F(ImageFrame, FrameLiesOnTheEditGrid) {
  struct Case {
    int step;
    int32_t x0, x1;
    int32_t left, right;
  } cases[] = {
      {VEC_EDIT_STEP_MM, 1234, 3305, 0, 4800},
      {VEC_EDIT_STEP_MM, 1600, 3200, 1600, 3200},
      {VEC_EDIT_STEP_MM, -100, 1601, -1600, 3200},
      {VEC_EDIT_STEP_MM, -3300, -1700, -4800, -1600},
      {VEC_EDIT_STEP_INCH, 1234, 3305, 0, 4064},
  };
  for (const Case& c : cases) {
    ResetLayers();
    gVecEditStep = c.step;
    AddVector(c.x0, c.x0);
    TLayer& b = AddVector(c.x1, c.x1);
    gLayers->SelectLyrs(1u << gLayers->GetLyrPos(b.Slot), true, false);
    gLayers->SetImgFrameLyrs();
    EXPECT_EQ(gLayers->FrameLeft, c.left) << c.x0;
    EXPECT_EQ(gLayers->FrameTop, c.left) << c.x0;
    EXPECT_EQ(gLayers->FrameRight, c.right) << c.x1;
    EXPECT_EQ(gLayers->FrameBottom, c.right) << c.x1;
    EXPECT_EQ(gLayers->FrameX, c.left);
    // The offset is measured from the rounded corner: 3305 - 0 in the first case, -1700 + 4800 =
    // 3100 in the fourth.
    EXPECT_EQ(b.FrameOfsX, c.x1 - c.left);
  }
}

TEST_F(ImageFrame, MembersAreTheCurrentThenTheSelectedLayers) {
  TLayer& a = AddVector(0, 0);
  TLayer& b = AddVector(3200, 1600, 100, 100);
  TLayer& c = AddVector(6400, 0);
  gLayers->SetCurLyr(gLayers->GetLyrPos(c.Slot), true);
  // SelectLyrs takes bits by position, whereas FrameMask below has bits by slot. Layer c is both
  // current and selected and may be listed just once.
  gLayers->SelectLyrs(1u << gLayers->GetLyrPos(a.Slot) | 1u << gLayers->GetLyrPos(c.Slot), true,
                      false);
  gLayers->PreviewChangedMask = 0;
  Panels.PanelUpdates.clear();
  gLayers->SetImgFrameLyrs();
  EXPECT_EQ(Members(), (std::vector<int>{c.Slot, a.Slot}));
  EXPECT_EQ(gLayers->FrameMask, 1u << c.Slot | 1u << a.Slot);
  EXPECT_EQ(gLayers->PreviewChangedMask, gLayers->FrameMask);
  EXPECT_EQ(b.FrameOfsX, 0);  // not a member
  EXPECT_EQ(c.FrameOfsX, 6400);
  // As a member, b would push the bottom edge to 1600 + 1600 = 3200; without it, two layers of
  // zero size leave a rectangle of no height.
  EXPECT_EQ((TRect{gLayers->FrameLeft, gLayers->FrameTop, gLayers->FrameRight,
                   gLayers->FrameBottom}),
            (TRect{0, 0, 6400, 0}));
  EXPECT_EQ(Panels.PanelUpdates, (std::vector<std::pair<int, uint32_t>>{{2, 63}}));

  // Moving the frame origin places every member by its offset.
  gLayers->FrameX = 16000;
  gLayers->FrameY = 1600;
  PlaceImgFrameLyrs();
  EXPECT_EQ(a.X, 16000);
  EXPECT_EQ(c.X, 22400);
  EXPECT_EQ(c.Y, 1600);
  EXPECT_EQ(b.X, 3200);
}

// Only p2 is current, yet the base and the other pass come in with it, and the base has to end up
// ahead of the layer that was current.
TEST_F(ImageFrame, SelectingAPassBringsItsWholeGroupWithTheBaseFirst) {
  TLayer& other = AddVector(0, 0);
  TLayer& base = AddVector(1600, 1600, 100, 100);
  TLayer& p1 = AddPass(base);
  TLayer& p2 = AddPass(base);
  gLayers->SetCurLyr(gLayers->GetLyrPos(p2.Slot), true);
  gLayers->SetImgFrameLyrs();
  EXPECT_EQ(Members(), (std::vector<int>{base.Slot, p2.Slot, p1.Slot}));
  EXPECT_EQ(gLayers->FrameMask, 1u << base.Slot | 1u << p1.Slot | 1u << p2.Slot);
  EXPECT_EQ(other.FrameOfsX, 0);
}

// The list is reordered in place, so the cases cannot be const. The base counts as plain, having
// no LF_REPEAT. p1, p2, base turns into base, p2, p1, so passes need not keep their order; a list
// without a plain layer stays as it is.
TEST_F(ImageFrame, OrderAttachedLayersPutsAPlainLayerFirst) {
  TLayer& base = AddVector(0, 0);
  TLayer& p1 = AddPass(base);
  TLayer& p2 = AddPass(base);
  TLayer& plain = AddVector(0, 0);
  struct Case {
    std::vector<int32_t> in, out;
  } cases[] = {
      {{p1.Slot, p2.Slot, base.Slot}, {base.Slot, p2.Slot, p1.Slot}},
      {{p1.Slot, base.Slot, plain.Slot}, {base.Slot, plain.Slot, p1.Slot}},
      {{base.Slot, p1.Slot}, {base.Slot, p1.Slot}},
      {{p1.Slot, p2.Slot}, {p1.Slot, p2.Slot}},
      {{p1.Slot}, {p1.Slot}},
  };
  for (Case& c : cases) {
    OrderAttachedLayers(c.in.data(), static_cast<int>(c.in.size()));
    EXPECT_EQ(c.in, c.out);
  }
}

TEST_F(ImageFrame, AFullFrameKeepsItsFirst30Members) {
  std::vector<int> slots = AddLayers(28, LF_VECTOR);
  TLayer& base = gLayers->GetLyr(slots[0]);
  TLayer& p1 = AddPass(base);
  TLayer& p2 = AddPass(base);
  // 30 members that leave both passes out (one layer listed twice).
  gLayers->FrameCount = 0;
  for (int s : slots) gLayers->FrameSlots[static_cast<size_t>(gLayers->FrameCount++)] = s;
  gLayers->FrameSlots[28] = slots[1];
  gLayers->FrameSlots[29] = slots[2];
  gLayers->FrameCount = 30;
  // The base is a member, so its passes are candidates, but with 30 entries taken nothing may be
  // added and the call returns 0.
  EXPECT_EQ(AddAdjLyrsToImgFrame(), 0);
  EXPECT_EQ(gLayers->FrameCount, 30);
  EXPECT_FALSE(gLayers->FrameMask & (1u << p1.Slot | 1u << p2.Slot));

  // Room for the group: it is added.
  gLayers->FrameCount = 28;
  EXPECT_EQ(AddAdjLyrsToImgFrame(), 1);
  EXPECT_EQ(gLayers->FrameCount, 30);
  EXPECT_EQ(gLayers->FrameMask, ALL_LAYERS_MASK);
}

TEST_F(ImageFrame, WithoutLayersTheFrameIsEmpty) {
  gLayers->MakePlaceholder(-1, nullptr);
  gLayers->FrameRight = 100;
  gLayers->FrameCount = 2;
  gLayers->FrameMask = 3;
  gLayers->SetImgFrameLyrs();
  EXPECT_EQ(gLayers->FrameRight, 0);
  EXPECT_EQ(gLayers->FrameCount, 0);
  EXPECT_EQ(gLayers->FrameMask, 0u);
}

TEST_F(ImageFrame, UndoInfoKeepsFramePositionAndMaskState) {
  TLayer& r = gLayers->GetLyr(AddLayers(1)[0]);
  gLayers->FrameX = 1000;
  gLayers->FrameY = 2000;
  r.FrameOfsX = 5;
  r.FrameOfsY = 7;
  // The case without a mask must come first: once MapPicture has given the layer a mask, it stays
  // mapped for the rest of the loop. Without a mask the on flag has no effect, and with the flag
  // off the mode has none.
  struct Case {
    bool mask;
    int32_t on, mode;
    uint8_t state;
  } cases[] = {
      {false, 1, 0, MASK_UNDO_NONE},
      {true, 0, 1, MASK_UNDO_OFF},
      {true, 1, 0, MASK_UNDO_ON},
      {true, 1, 1, MASK_UNDO_INVERTED},
  };
  for (const Case& c : cases) {
    if (c.mask && !r.Mask.IsMapped()) MapPicture(r.Mask, "mask.bmp", 4, 3);
    r.MaskState = {c.on, c.mode};
    SaveLyrUndoInfo(r);
    const TUndoSlot& u = GetUndoSlot(r.Slot);
    EXPECT_EQ(u.MaskState, c.state);
    // The position comes from the frame and not from the layer's own X and Y: 1000 + 5 and 2000 +
    // 7.
    EXPECT_EQ(u.X, 1005);
    EXPECT_EQ(u.Y, 2007);
  }
}

TEST_F(ImageFrame, UndoInfoOfAVectorLayerKeepsItsViewAndColour) {
  TLayer& v = AddVector(0, 0);
  v.VecView.Top = 4;
  v.VecView.Cursor = 5;
  v.VecView.SelBegin = 6;
  v.VecView.SelEnd = 9;
  v.VecView.Camera.Distance = 123.0;
  v.Color = 0x00ff8000;
  SaveLyrUndoInfo(v);
  const TUndoSlot& u = GetUndoSlot(v.Slot);
  EXPECT_EQ(u.ListTop, 4);
  EXPECT_EQ(u.ListCursor, 5);
  EXPECT_EQ(u.SelFirst, 6);
  EXPECT_EQ(u.SelLast, 9);
  EXPECT_EQ(u.Color, 0x00ff8000u);
  EXPECT_EQ(u.Camera.Distance, 300.0);  // no 3D view beside the 2D view
  Files.SplitView = true;
  SaveLyrUndoInfo(v);
  EXPECT_EQ(u.Camera.Distance, 123.0);
}

// Entering sets FrameX and FrameY to the frame's corner, clears the undo record and keeps the
// scale; leaving sets the scale back to 1 and does not clear undo again. Both refresh the 2D view
// once.
TEST_F(ImageFrame, TransformModeEntersAndLeaves) {
  TScriptedUi ui;
  gLayers->FrameLeft = 1600;
  gLayers->FrameTop = 3200;
  gLayers->TransformScale = 2.5;
  gLayers->SetTransformMode(true);
  EXPECT_EQ(gLayers->IsTransform, 1);
  EXPECT_EQ(gLayers->FrameX, 1600);
  EXPECT_EQ(gLayers->FrameY, 3200);
  EXPECT_EQ(Files.UndoClears, 1);
  EXPECT_EQ(View2D.EditModes, std::vector<int>{0});
  EXPECT_EQ(Panels.PanelUpdates,
            (std::vector<std::pair<int, uint32_t>>{{2, 0x7fffffff}, {-1, 0x80000000}}));
  EXPECT_EQ(View2D.ViewUpdates, std::vector<int>{253});
  EXPECT_EQ(ui.StatusText(), "Ready");
  EXPECT_EQ(gLayers->TransformScale, 2.5);

  gLayers->SetTransformMode(true);  // unchanged: nothing happens
  EXPECT_EQ(View2D.ViewUpdates.size(), 1u);

  gLayers->SetTransformMode(false);
  EXPECT_EQ(gLayers->IsTransform, 0);
  EXPECT_EQ(gLayers->TransformScale, 1.0);
  EXPECT_EQ(Files.UndoClears, 1);
  EXPECT_EQ(View2D.ViewUpdates.size(), 2u);
}

}  // namespace

// Only the base is current, so the pass gets into the frame through its group. Both have offset 0,
// as 3200 and 4800 lie on the 1600 grid: 3200 + 16000 = 19200 and 4800 - 1600 = 3200.
TEST_F(ImageFrame, MovingTheFrameOfABaseMovesItsPassesWithIt) {
  TLayer& other = AddVector(0, 0, 100, 100);
  TLayer& base = AddVector(3200, 4800, 100, 100);
  TLayer& pass = AddPass(base);
  gLayers->SetCurLyr(gLayers->GetLyrPos(base.Slot), true);
  gLayers->SetImgFrameLyrs();
  gLayers->FrameX += 16000;
  gLayers->FrameY -= 1600;
  PlaceImgFrameLyrs();
  EXPECT_EQ(base.X, 19200);
  EXPECT_EQ(base.Y, 3200);
  EXPECT_EQ(pass.X, base.X);
  EXPECT_EQ(pass.Y, base.Y);
  EXPECT_EQ(other.X, 0);
  EXPECT_EQ(other.Y, 0);
}

// The frame draws through a mask when a member's key draws with its mask on, plain or inverted;
// not through a member that does not draw for its group, nor one that shows the picture without
// its mask, nor through a layer outside the frame, nor while the layout edit mode is on. Only a
// change of the flag reloads the workpiece panel.
TEST_F(ImageFrame, TheFrameIsMaskedWhenAMemberDrawsThroughItsMask) {
  AddLayers(2);
  gLayers->FrameCount = 1;
  gLayers->FrameSlots[0] = 0;
  constexpr int32_t draws = TLayers::KEY_DRAWS;
  // The mask state sits in the bits from 16 up, apart from the low bits: 1 for on, 2 for inverted,
  // 3 for none.
  constexpr int32_t on = 1 << 16, inverted = 2 << 16, none = 3 << 16;
  const struct {
    const char* Name;
    int32_t Member, Other;
    bool EditMode;
    int32_t Want;
  } cases[] = {
      {"no mask in use", none | draws, none | draws, false, 0},
      {"the mask on", on | draws, none, false, 1},
      {"the mask inverted", inverted | draws | 1 << 8, none, false, 1},
      {"another member draws", on, none | draws, false, 0},
      {"the picture without its mask", on | draws | TLayers::KEY_UNMASKED, none, false, 0},
      {"masked outside the frame", none | draws, on | draws | 1, false, 0},
      {"the layout edit mode", on | draws, none, true, 0},
      {"no key", -1, -1, false, 0},
  };
  // The last case holds -1 in both keys: all its bits are set, KEY_DRAWS among them, and it must
  // still count as unmasked.
  for (const auto& c : cases) {
    gLayers->DrawKeys[0] = c.Member;
    gLayers->DrawKeys[1] = c.Other;
    // The flag starts as the opposite of what is wanted, so the first call has to report a change
    // and reload the panel, and the second has to do neither.
    gLayers->IsFrameMasked = 1 - c.Want;
    Panels.PanelUpdates.clear();
    EXPECT_TRUE(gLayers->CheckImgFrameMasks(c.EditMode)) << c.Name;
    EXPECT_EQ(gLayers->IsFrameMasked, c.Want) << c.Name;
    const std::vector<std::pair<int, uint32_t>> reload{{PANEL_STONE, PANEL_ENABLE}};
    EXPECT_EQ(Panels.PanelUpdates, reload) << c.Name;
    EXPECT_FALSE(gLayers->CheckImgFrameMasks(c.EditMode)) << c.Name;
    EXPECT_EQ(Panels.PanelUpdates.size(), 1u) << c.Name;
  }
}

// Switching a member's mask on through its draw key marks the frame, without a window too.
TEST_F(ImageFrame, AMemberMaskedThroughItsDrawKeyMarksTheFrame) {
  TLayer& l = gLayers->GetLyr(AddLayers(1)[0]);
  l.Flags |= LF_VISIBLE;
  gLayers->SetCurLyr(gLayers->GetLyrPos(l.Slot), true);
  gLayers->SetImgFrameLyrs();
  ASSERT_EQ(gLayers->FrameCount, 1);
  std::vector<uint8_t> mask(16, 255);
  l.Mask.Pixels = mask.data();
  l.Mask.Width = l.Mask.Height = 4;
  l.MaskState.IsMaskOn = 1;
  gLayers->SetDrawKey(l.Slot, true, -1);
  EXPECT_EQ(gLayers->IsFrameMasked, 1);
  l.MaskState.IsMaskOn = 0;
  gLayers->SetDrawKey(l.Slot, true, -1);
  EXPECT_EQ(gLayers->IsFrameMasked, 0);
  // The pixels belong to the local vector, so the layer has to let go of them before the vector is
  // destroyed and TearDown runs on the table.
  l.Mask.Pixels = nullptr;
}
