// The engraving commands on pictures, layers, masks, the selection and the workpiece in the
// real main window, over a layout of two pictures: the group's quarter turns, the workpiece's
// turn over a surface scan, Paste workpiece shape, Transform images, "Select on workpiece", the
// mask commands, Deselect and Reselect, the Layers panel's selection and the material's copy
// and paste.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "common/files/user_folders.h"
#include "common/options/options_record.h"
#include "document/clipboard/clip_state.h"
#include "document/doc/kwelt_doc.h"
#include "document/doc/stone_info.h"
#include "document/layers/layer_lock.h"
#include "document/layers/layer_table.h"
#include "document/ui/layer_dlg.h"
#include "raster/pictures/img_file.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/tool_panels.h"
#include "support/picture_files.h"
#include "support/scripted_ui.h"
#include "support/test_scan_grid.h"
#include "surface/grid/scan_grid.h"
#include "surface/scan_grid_state.h"
#include "views/selection/selection.h"
#include "views/selection/selection_rules.h"

namespace {

// What a quarter turn may change of a layer: its picture's size and pixels, and its place.
struct TPcLayerLook {
  int Width = 0, Height = 0;
  int32_t X = 0, Y = 0;
  std::vector<int> Pixels;
  bool operator==(const TPcLayerLook&) const = default;
};

// Takes a copy of the layer's look, so a test can compare the state before a command with the
// state after it.
TPcLayerLook PcLook(const TLayer& l) {
  TPcLayerLook look{l.Img.Width, l.Img.Height, l.X, l.Y, {}};
  for (int r = 0; r < l.Img.Height; ++r)
    for (int c = 0; c < l.Img.Width; ++c)
      look.Pixels.push_back(l.Img.GetPixel(static_cast<size_t>(r) * l.Img.Stride + c));
  return look;
}

// Gives each test a shown engraving frame with a layout of two pictures, A at position 0 and
// current, B at position 1. The layers, selection and scan state are globals that the commands
// change, so tests read the results there and TearDown resets what would reach the next test.
class PictureCommandsWindow : public TFrameTest {
 protected:
  void SetUp() override {
    AnswerModalsInTest();
    Frame.OnCreate();
    XOptions.Mode = MD_ENGRAVE;
    Frame.SetModeMenu(MD_ENGRAVE);
    Frame.resize(900, 700);
    Frame.show();
    // A failed ASSERT in SetUp keeps the test body from running, so no test works with A or B
    // still null.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
    const std::string a = Home.Path + "/a.bmp", b = Home.Path + "/b.bmp";
    // Neither picture is square, so a quarter turn shows as swapped sides, and the different
    // widths tell the two apart.
    ASSERT_TRUE(WritePatternPicture(a, 4, 2));
    ASSERT_TRUE(WritePatternPicture(b, 3, 2));
    Frame.OpenStartDocument(a);
    // The opened picture has to become a layout before the second one is added to it as a further
    // layer.
    ASSERT_EQ(gLayers->MakeLayout(Home.Path + "/plate.kwl"), 1);
    std::unique_ptr<TImgFile> file = TImgFile::Open(b, true);
    std::string path = b;
    ASSERT_GE(gLayers->AddLyrFromFile(0, file, path, "", nullptr), 0);
    ASSERT_EQ(gLayers->Count, 2);
    A = gLayers->GetLyrAt(0);
    B = gLayers->GetLyrAt(1);
    // Both start with the same step; the material tests set 3200 on one of them to see which value
    // arrives.
    A->Material.CpStep = 1600;
    B->Material.CpStep = 1600;
    // B stands away from the origin, so a turn of the whole group has a place to move.
    B->X = 4800;
    B->Y = 1600;
    gLayers->SetCurLyr(0, true);
    SetLastVisitedDir(Home.Path);
    QApplication::clipboard()->clear();
    // Made last, so Shown() starts empty and holds only what the test itself brings up.
    Ui = std::make_unique<TScriptedUi>();
  }
  void TearDown() override {
    // The script goes while Frame still lives; Frame itself is destroyed only after TearDown, with
    // the fixture.
    Ui.reset();
    QApplication::clipboard()->clear();
    ResetClipState();
    ResetSelection();
    SetSurfaceScanLoaded(false);
    SetLastVisitedDir({});
  }
  // Both layers make the image frame.
  void SelectBoth() {
    // 1u << 1 is 2, the bit of the second layer alone. The first needs no bit here, because it is
    // the current layer.
    gLayers->SelMask = 1u << 1;
    gLayers->SetImgFrameLyrs();
  }
  // A new script: the one before goes first, putting back the window's own services.
  void FreshUi() {
    // Assigning alone would build the new script before the old one is destroyed, and the old
    // one's destructor would then put the window's services back over the new script.
    Ui.reset();
    Ui = std::make_unique<TScriptedUi>();
  }
  // Takes the command state anew at each call, so the answer fits the globals as they are now and
  // no idle pass is needed.
  bool Enabled(int id) { return Frame.CommandUi(id, Frame.CommandState()).Enabled; }

  CMainFrame Frame;
  // Borrowed from gLayers in SetUp; the fixture does not delete them.
  TLayer* A = nullptr;
  TLayer* B = nullptr;
  std::unique_ptr<TScriptedUi> Ui;
};

}  // namespace

TEST_F(PictureCommandsWindow, AGroupQuarterTurnWithALockedMemberSaysSoAndChangesNothing) {
  ASSERT_TRUE(Frame.SetLayoutView(true));
  SelectBoth();
  // Only B is locked, and A must stay unturned as well: one locked member stops the whole group.
  SetLyrLocked(*B, true);
  const TPcLayerLook a = PcLook(*A), b = PcLook(*B);
  for (int id : {ID_IMAGE_ROTATE_CW, ID_IMAGE_ROTATE_CCW}) {
    SCOPED_TRACE(id);
    Ui->Answer(IDOK);
    Frame.OnCommand(id);
    ASSERT_EQ(Ui->Shown().size(), 1u);
    EXPECT_EQ(Ui->Shown()[0].Text,
              "Operation cancelled. Current layer or any selected layers locked.");
    EXPECT_EQ(Ui->Shown()[0].Caption, "Warning");
    EXPECT_EQ(PcLook(*A), a);
    EXPECT_EQ(PcLook(*B), b);
    // Shown() of the next pass has to start from nothing, or the count of one message would fail.
    FreshUi();
  }
}

TEST_F(PictureCommandsWindow, InTheLayoutViewTheGroupTurnsAboutItsCentre) {
  ASSERT_TRUE(Frame.SetLayoutView(true));
  SelectBoth();
  const TPcLayerLook b = PcLook(*B);
  Frame.OnCommand(ID_IMAGE_ROTATE_CW);
  // The 3 x 2 picture has become 2 x 3.
  EXPECT_EQ(B->Img.Width, b.Height);
  EXPECT_EQ(B->Img.Height, b.Width);
  EXPECT_NE(PcLook(*B).X, b.X);  // the arrangement turned: its place moved
  EXPECT_TRUE(Ui->Shown().empty());
}

TEST_F(PictureCommandsWindow, OutsideTheLayoutViewAClockwiseTurnTurnsOnlyTheCurrentPicture) {
  Frame.SetLayoutView(false);
  ASSERT_FALSE(Frame.IsLayoutView());
  SelectBoth();
  // B becomes current only after both are selected, so the test shows that outside the layout view
  // the selection does not widen the turn: A keeps its pixels and B its place.
  gLayers->SetCurLyr(1, true);
  const TPcLayerLook a = PcLook(*A), b = PcLook(*B);
  Frame.OnCommand(ID_IMAGE_ROTATE_CW);
  EXPECT_EQ(B->Img.Width, b.Height);
  EXPECT_EQ(B->Img.Height, b.Width);
  EXPECT_EQ(B->X, b.X);
  EXPECT_EQ(B->Y, b.Y);
  EXPECT_EQ(PcLook(*A), a);
  EXPECT_TRUE(Ui->Shown().empty());
}

TEST_F(PictureCommandsWindow, AWorkpieceTurnOverASurfaceScanAsksAndCancelLeavesEverything) {
  ASSERT_TRUE(Frame.SetLayoutView(true));
  // Only the loaded flag is set, with no grid behind it; that is enough to bring up the question.
  SetSurfaceScanLoaded(true);
  const TStoneInfo stone = gDoc->Stone;
  const TPcLayerLook a = PcLook(*A), b = PcLook(*B);
  for (int id : {ID_WORKPIECE_ROTATE_CW, ID_WORKPIECE_ROTATE_CCW}) {
    SCOPED_TRACE(id);
    FreshUi();
    Ui->Answer(IDCANCEL);
    Frame.OnCommand(id);
    ASSERT_EQ(Ui->Shown().size(), 1u);
    // Only the telling part of the question is compared, not its full wording.
    EXPECT_NE(Ui->Shown()[0].Text.find("delete surface scan profile"), std::string::npos);
    EXPECT_EQ(Ui->Shown()[0].Caption, "Warning");
    EXPECT_TRUE(IsSurfaceScanLoaded());
    EXPECT_EQ(gDoc->Stone, stone);
    EXPECT_EQ(PcLook(*A), a);
    EXPECT_EQ(PcLook(*B), b);
  }
}

// Another program's picture is taken only when it is 8-bit grey; any other is refused with the
// layer-picture check's message under "Image error" and the workpiece stays.
TEST_F(PictureCommandsWindow, PasteWorkpieceShapeRefusesAColourPictureAndTakesAGreyOne) {
  const TStoneInfo stone = gDoc->Stone;
  // One picture of 24 bits per pixel and one of 32, both refused for not being 8-bit.
  for (QImage::Format format : {QImage::Format_RGB888, QImage::Format_ARGB32}) {
    SCOPED_TRACE(format);
    FreshUi();
    QImage colour(20, 10, format);
    colour.fill(Qt::darkGreen);
    QApplication::clipboard()->setImage(colour);
    Ui->Answer(IDOK);
    Frame.OnCommand(ID_PASTE_WORKPIECE_SHAPE);
    ASSERT_EQ(Ui->Shown().size(), 1u);
    EXPECT_EQ(Ui->Shown()[0].Text, "Bitmap must have 256 colors (8 bit/pixel, 1 plane)");
    EXPECT_EQ(Ui->Shown()[0].Caption, "Image error");
    EXPECT_EQ(gDoc->Stone, stone);
  }
  FreshUi();
  QImage grey(30, 20, QImage::Format_Grayscale8);
  grey.fill(255);
  // A black block on white: columns 5 to 24 and rows 4 to 15, so 20 x 12 pixels.
  for (int y = 4; y < 16; ++y)
    for (int x = 5; x < 25; ++x) grey.setPixel(x, y, 0);
  // 1000 dots per metre make one pixel 1 mm.
  grey.setDotsPerMeterX(1000);
  grey.setDotsPerMeterY(1000);
  QApplication::clipboard()->setImage(grey);
  Frame.OnCommand(ID_PASTE_WORKPIECE_SHAPE);
  EXPECT_TRUE(Ui->Shown().empty());
  EXPECT_EQ(gDoc->Stone.Shape, STONE_CONTOUR);
  // The size runs from the first black pixel to the last, not over their count: 24 - 5 = 19 mm and
  // 15 - 4 = 11 mm, at 16000 units to the millimetre.
  EXPECT_EQ(gDoc->Stone.Width, 19 * 16000);
  EXPECT_EQ(gDoc->Stone.Height, 11 * 16000);
}

TEST_F(PictureCommandsWindow, TransformImagesStartsAndEndsAndALockedMemberRefusesIt) {
  ASSERT_TRUE(Frame.SetLayoutView(true));
  SelectBoth();
  SetLyrLocked(*B, true);
  Ui->Answer(IDOK);
  Frame.OnCommand(ID_TRANSFORM_IMAGES);
  ASSERT_EQ(Ui->Shown().size(), 1u);
  EXPECT_EQ(Ui->Shown()[0].Caption, "Warning");
  EXPECT_EQ(gLayers->IsTransform, 0);

  // With the lock gone, the same command on the same selection starts the mode, so the lock alone
  // caused the refusal.
  SetLyrLocked(*B, false);
  Frame.OnCommand(ID_TRANSFORM_IMAGES);
  EXPECT_NE(gLayers->IsTransform, 0);
  EXPECT_TRUE(Frame.CommandUi(ID_TRANSFORM_IMAGES, Frame.CommandState()).Check == 1);
  // Again, with nothing scaled: the mode ends without a question.
  Frame.OnCommand(ID_TRANSFORM_IMAGES);
  EXPECT_EQ(gLayers->IsTransform, 0);
  // Still the one message of the refusal: neither starting nor ending the mode added another.
  EXPECT_EQ(Ui->Shown().size(), 1u);
}

TEST_F(PictureCommandsWindow, TheMaskCommandsOpenShowInvertAndDeleteTheCurrentLayersMask) {
  const std::string mask = Home.Path + "/cut.bmp";
  // The mask has the 4 x 2 size of A's picture; its left two columns are 0 and its right two 255.
  ASSERT_TRUE(WritePicture(mask, 4, 2, [](int c, int) { return uint8_t(c < 2 ? 0 : 255); }));
  TLayer& l = *A;
  // Cleared first, so that a bit set afterwards can only come from opening the mask.
  gLayers->ModifiedMask = 0;
  Ui->ChooseFile(mask);
  Frame.OnCommand(ID_OPEN_IMAGE_MASK);
  ASSERT_TRUE(l.Mask.IsMapped());
  EXPECT_EQ(l.MaskState.IsMaskOn, 1);
  EXPECT_NE(gLayers->ModifiedMask, 0u);
  EXPECT_TRUE(Frame.CommandUi(ID_SHOW_IMAGE_MASK, Frame.CommandState()).Check == 1);

  Frame.OnCommand(ID_SHOW_IMAGE_MASK);
  EXPECT_EQ(l.MaskState.IsMaskOn, 0);
  const int mode = l.MaskState.MaskMode;
  // Sent while the mask is hidden: inverting changes the mode and also switches the mask on again.
  Frame.OnCommand(ID_INVERT_MASK);
  EXPECT_EQ(l.MaskState.IsMaskOn, 1);
  EXPECT_NE(l.MaskState.MaskMode, mode);

  Frame.OnCommand(ID_DELETE_IMAGE_MASK);
  EXPECT_FALSE(l.Mask.IsMapped());
  EXPECT_FALSE(Enabled(ID_DELETE_IMAGE_MASK));
  EXPECT_TRUE(Ui->Shown().empty());
}

TEST_F(PictureCommandsWindow, DeselectKeepsTheSelectionForReselect) {
  // Nothing has been deselected yet, so there is nothing to bring back.
  EXPECT_FALSE(Enabled(ID_RESELECT));
  // 10 x 20 mm on the workpiece.
  const TRect rect{16000, 32000, 176000, 352000};
  SetSelectionLayer(SEL_WORK_UNITS);
  gSelection.Rect = rect;
  Frame.OnCommand(ID_DESELECT);
  EXPECT_TRUE(IsRectEmpty(gSelection.Rect));
  ASSERT_TRUE(Enabled(ID_RESELECT));
  Frame.OnCommand(ID_RESELECT);
  EXPECT_EQ(gSelection.Rect, rect);
  EXPECT_EQ(gSelection.Layer, SEL_WORK_UNITS);
  // Reselecting uses the kept selection up; the command stays off until another one is put aside.
  EXPECT_FALSE(Enabled(ID_RESELECT));
}

TEST_F(PictureCommandsWindow, TheLayerMenuSelectsAllLayersAndCopiesTheMaterial) {
  ASSERT_TRUE(Frame.SetLayoutView(true));
  Frame.OnCommand(ID_SELECT_ALL_LAYERS);
  // 3 is bits 0 and 1, one for each of the two layers.
  EXPECT_EQ(gLayers->SelMask, 3u);
  Frame.OnCommand(ID_REMOVE_LAYERS_SELECTION);
  EXPECT_EQ(gLayers->SelMask, 0u);

  // Paste is off until a material has been copied.
  EXPECT_FALSE(Enabled(ID_PASTE_LAYER_MATERIAL));
  A->Material.CpStep = 3200;
  Frame.OnCommand(ID_COPY_LAYER_MATERIAL);
  EXPECT_EQ(gLayers->CopiedMaterial.CpStep, 3200);
  EXPECT_TRUE(Enabled(ID_PASTE_LAYER_MATERIAL));
}

TEST_F(PictureCommandsWindow, ReselectFromSurfaceScanSelectsTheScannedAreaAndKeepsTheOldSelection) {
  TTestScanGrid grid(10000, 20000, 3, 3, 5000);
  grid.Fill([](int, int) { return 100; });
  // The expected area is read from the grid itself, so the test does not repeat how the grid works
  // out its bounds.
  const TRect area{gScanGrid.Rect[0], gScanGrid.Rect[1], gScanGrid.Rect[2], gScanGrid.Rect[3]};
  ASSERT_FALSE(IsRectEmpty(area));
  const TRect before{16000, 32000, 176000, 352000};
  SetSelectionLayer(SEL_WORK_UNITS);
  gSelection.Rect = before;
  ASSERT_TRUE(Enabled(ID_RESELECT_FROM_SURFACE));
  Frame.OnCommand(ID_RESELECT_FROM_SURFACE);
  EXPECT_EQ(gSelection.Layer, SEL_WORK_UNITS);
  EXPECT_EQ(gSelection.Rect, area);
  EXPECT_TRUE(IsSelFromScanArea()) << "a start asks before it engraves over it alone";
  // Selecting the scanned area put the former rectangle aside as Deselect does, so Reselect brings
  // it back.
  Frame.OnCommand(ID_RESELECT);
  EXPECT_EQ(gSelection.Rect, before);
  EXPECT_FALSE(IsSelFromScanArea()) << "the selection from before is the operator's own";
}

TEST_F(PictureCommandsWindow, SelectOnWorkpieceFlipsTheEditModeAndConfirmsATransform) {
  ASSERT_TRUE(Frame.SetLayoutView(true));
  ASSERT_FALSE(gSelection.IsLayoutEditMode);
  Frame.OnCommand(ID_SELECT_ON_WORKPIECE);
  EXPECT_TRUE(gSelection.IsLayoutEditMode);
  EXPECT_EQ(Frame.CommandUi(ID_SELECT_ON_WORKPIECE, Frame.CommandState()).Check, 1);
  Frame.OnCommand(ID_SELECT_ON_WORKPIECE);
  EXPECT_FALSE(gSelection.IsLayoutEditMode);
  // While the images are transformed, F4 confirms the transform and leaves the edit mode.
  SelectBoth();
  Frame.OnCommand(ID_TRANSFORM_IMAGES);
  ASSERT_NE(gLayers->IsTransform, 0);
  ASSERT_TRUE(Enabled(ID_SELECT_ON_WORKPIECE));
  Frame.OnCommand(ID_SELECT_ON_WORKPIECE);
  EXPECT_EQ(gLayers->IsTransform, 0);
  // The edit mode was off before this press, so a plain flip would have turned it on. Here the
  // press only ends the transform.
  EXPECT_FALSE(gSelection.IsLayoutEditMode);
  EXPECT_TRUE(Ui->Shown().empty());
}

TEST_F(PictureCommandsWindow, PasteMaterialGivesTheCurrentLayerTheCopiedMaterial) {
  ASSERT_TRUE(Frame.SetLayoutView(true));
  gLayers->SetCurLyr(1, true);
  B->Material.CpStep = 3200;
  // Copy reads the current layer and paste writes to it, so the current layer is changed between
  // the two.
  Frame.OnCommand(ID_COPY_LAYER_MATERIAL);
  gLayers->SetCurLyr(0, true);
  ASSERT_EQ(A->Material.CpStep, 1600);
  ASSERT_TRUE(Enabled(ID_PASTE_LAYER_MATERIAL));
  Frame.OnCommand(ID_PASTE_LAYER_MATERIAL);
  EXPECT_EQ(A->Material.CpStep, 3200);
  // The whole material is compared, not just the step set above.
  EXPECT_TRUE(A->Material.IsEqual(B->Material));
  EXPECT_TRUE(Ui->Shown().empty());
}

TEST_F(PictureCommandsWindow, AVectorMaterialIsNotPastedOnAPicture) {
  ASSERT_TRUE(Frame.SetLayoutView(true));
  TMaterial vector;
  vector.SetDefaultMaterial(true, XOptions);
  // The same step as A's, so the two materials do not differ in that.
  vector.CpStep = 1600;
  // Put straight into the copy, because both layers of this layout are pictures and neither could
  // supply a vector material.
  gLayers->CopiedMaterial = vector;
  const TMaterial before = A->Material;
  Ui->Answer(IDOK);
  Frame.OnCommand(ID_PASTE_LAYER_MATERIAL);
  ASSERT_EQ(Ui->Shown().size(), 1u);
  EXPECT_EQ(Ui->Shown()[0].Text, "Parameters for raster and vector layers are incomportable");
  EXPECT_EQ(Ui->Shown()[0].Caption, "Error");
  EXPECT_TRUE(A->Material.IsEqual(before));
}

TEST_F(PictureCommandsWindow, TheLayersPanelsPasteMaterialGivesTheClickedLayerTheCopy) {
  ASSERT_TRUE(Frame.SetLayoutView(true));
  B->Material.CpStep = 3200;
  gLayers->CopiedMaterial = B->Material;
  // The command is sent only when the panel is not open, so the test does not depend on whether
  // the frame opened it by itself.
  if (!Frame.Panels().IsOpen(PANEL_LAYERS)) Frame.OnCommand(ID_PANEL_LAYER);
  auto* panel = dynamic_cast<CLayerDlg*>(Frame.Panels().Panel(PANEL_LAYERS));
  ASSERT_NE(panel, nullptr);
  // The menu calls take a position in the layer list, while the layer knows its slot; the two need
  // not be the same number.
  const int pos = gLayers->GetLyrPos(A->Slot);
  const std::unique_ptr<QMenu> menu = panel->MakeMenu(LYR_MENU_LAYER, pos);
  QAction* item = nullptr;
  // The item is looked up by its caption, so a renamed or missing entry stops the test at the null
  // check.
  for (QAction* a : menu->actions())
    if (a->text() == "Paste material") item = a;
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->isEnabled());
  // The action's data is the number RunMenuItem expects. Calling it directly runs the item without
  // popping the menu up; item belongs to menu, which lives until the test ends.
  panel->RunMenuItem(LYR_MENU_LAYER, pos, item->data().toInt());
  EXPECT_EQ(A->Material.CpStep, 3200);
  EXPECT_TRUE(Ui->Shown().empty());
  EXPECT_EQ(Ui->StatusText().find("not available"), std::string::npos);
}
