// Merging, aligning and showing layers from the Layer menu and the Layers panel of the real
// main window, over a layout of two pictures in the engraving mode.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "common/options/options_record.h"
#include "document/edits/layer_merge.h"
#include "document/layers/layer_show.h"
#include "document/layers/layer_table.h"
#include "document/ui/layer_dlg.h"
#include "raster/pictures/img_file.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/tool_panels.h"
#include "support/picture_files.h"
#include "support/ui/modal_answerer.h"

namespace {

constexpr int MI_SOLO = 465, MI_MERGE = 975, MI_ALIGN = 425;

class MergeWindow : public TFrameTest {
 protected:
  void SetUp() override {
    AnswerModalsInTest();
    Frame.OnCreate();
    XOptions.Mode = MD_ENGRAVE;
    Frame.SetModeMenu(MD_ENGRAVE);
    Frame.resize(900, 700);
    Frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
    const std::string a = Home.Path + "/a.bmp", b = Home.Path + "/b.bmp";
    ASSERT_TRUE(WritePicture(a, 4, 2, [](int, int) { return uint8_t{50}; }));
    ASSERT_TRUE(WritePicture(b, 2, 1, [](int, int) { return uint8_t{80}; }));
    Frame.OpenStartDocument(a);
    ASSERT_EQ(gLayers->MakeLayout(Home.Path + "/plate.kwl"), 1);
    std::unique_ptr<TImgFile> file = TImgFile::Open(b, true);
    std::string path = b;
    ASSERT_GE(gLayers->AddLyrFromFile(0, file, path, "", nullptr), 0);
    ASSERT_EQ(gLayers->Count, 2);
    A = gLayers->GetLyrAt(0);
    B = gLayers->GetLyrAt(1);
    A->Material.CpStep = 1600;
    B->Material.CpStep = 3200;
    B->X = 4800;
    B->Y = 1600;
    gLayers->SetCurLyr(0, true);
  }
  CLayerDlg* OpenPanel() {
    if (!Frame.Panels().IsOpen(PANEL_LAYERS)) Frame.OnCommand(ID_PANEL_LAYER);
    auto* panel = dynamic_cast<CLayerDlg*>(Frame.Panels().Panel(PANEL_LAYERS));
    if (panel) {
      panel->resize(360, 320);
      QApplication::processEvents();
      panel->RenderList();
    }
    return panel;
  }
  static QPoint EyePoint(CLayerDlg& d, int pos) {
    const TLyrPanelGeom& g = d.Geom();
    return {g.List.left + g.C1 / 2,
            g.List.top + g.RowTop(pos, gLayers->Count, gLayers->PanelScroll) + g.M.RowHeight / 2};
  }

  CMainFrame Frame;
  TLayer* A = nullptr;
  TLayer* B = nullptr;
};

}  // namespace

TEST_F(MergeWindow, TheLayerMenuMergesAndOneUndoBringsBothBack) {
  gLayers->SelMask = 1u << 1;
  Frame.OnCommand(ID_MERGE_LAYERS);
  ASSERT_EQ(gLayers->Count, 1);
  EXPECT_EQ(A->Img.Width, 7);
  EXPECT_EQ(A->Img.Height, 3);
  Frame.OnCommand(ID_EDIT_UNDO);
  ASSERT_EQ(gLayers->Count, 2);
  EXPECT_EQ(gLayers->GetLyrAt(0)->Img.Width, 4);
  EXPECT_EQ(gLayers->GetLyrAt(1)->Material.CpStep, 3200);
}

TEST_F(MergeWindow, ThePanelMergesAlignsAndSolos) {
  CLayerDlg* d = OpenPanel();
  ASSERT_NE(d, nullptr);
  // Alt on the eye shows the layer alone; again, both come back.
  QTest::mouseClick(d, Qt::LeftButton, Qt::AltModifier, EyePoint(*d, 1));
  EXPECT_FALSE(gLayers->GetLyrAt(0)->IsVisible());
  EXPECT_TRUE(gLayers->GetLyrAt(1)->IsVisible());
  QTest::mouseClick(d, Qt::LeftButton, Qt::AltModifier, EyePoint(*d, 1));
  EXPECT_TRUE(gLayers->GetLyrAt(0)->IsVisible());
  // The visibility menu's "Show/hide other layers" does the same, and Alt+A shows all.
  d->RunMenuItem(LYR_MENU_VISIBILITY, 0, MI_SOLO);
  EXPECT_FALSE(gLayers->GetLyrAt(1)->IsVisible());
  Frame.OnCommand(ID_SHOW_ALL_LAYERS);
  EXPECT_TRUE(gLayers->GetLyrAt(1)->IsVisible());

  gLayers->SelMask = 1u << 1;
  gLayers->SetImgFrameLyrs();
  d->RunMenuItem(LYR_MENU_LAYER, 0, MI_ALIGN);
  EXPECT_EQ(gLayers->GetLyrAt(1)->X, gLayers->GetLyrAt(0)->X);
  d->RunMenuItem(LYR_MENU_LAYER, 0, MI_MERGE);
  EXPECT_EQ(gLayers->Count, 1);
}

TEST_F(MergeWindow, MergingARasterWithAVectorLayerIsRefusedWithItsMessage) {
  const int v = gLayers->NewLyr(gLayers->Count, LF_VECTOR);
  ASSERT_GE(v, 0);
  gLayers->GetLyr(v).Flags |= LF_VISIBLE;
  gLayers->SelMask = 1u << 2;
  QString text;
  TModalAnswerer answer([&text](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) text = box->text();
    ClickButton(modal, QMessageBox::Ok);
  });
  Frame.OnCommand(ID_MERGE_LAYERS);
  EXPECT_EQ(text, "Can't merge together raster and vector layers");
  EXPECT_EQ(gLayers->Count, 3);
}

// The commands that act on the layout are offered in the layout view only; outside it the
// layout stays as it is, whatever reaches them.
TEST_F(MergeWindow, TheLayoutCommandsAreOfferedOnlyInTheLayoutView) {
  EXPECT_TRUE(Frame.IsLayoutView());  // making the layout showed it
  gLayers->SelMask = 1u << 1;
  for (const bool layoutView : {false, true}) {
    SCOPED_TRACE(layoutView ? "layout view" : "layer view");
    ASSERT_TRUE(Frame.SetLayoutView(layoutView));
    Frame.Menus().UpdateAll();
    for (const int id : {ID_MERGE_LAYERS, ID_ALIGN_LAYERS, ID_SHOW_ALL_LAYERS, ID_DUPLICATE_LAYER,
                         ID_CROP_TO_WORKPIECE, ID_WORKPIECE_ROTATE_CW}) {
      QAction* a = Frame.Menus().Action(id);
      ASSERT_NE(a, nullptr) << id;
      EXPECT_EQ(a->isEnabled(), layoutView) << a->text().toStdString();
    }
    EXPECT_TRUE(Frame.Menus().Action(ID_LAYOUT_VIEW)->isEnabled());
  }
  ASSERT_TRUE(Frame.SetLayoutView(false));
  gLayers->ShowLyr(1, false, false);
  EXPECT_EQ(MergeLyrs(), 0);
  ShowAllLyrs();
  EXPECT_EQ(gLayers->Count, 2);
  EXPECT_FALSE(gLayers->GetLyrAt(1)->IsVisible());
  ASSERT_TRUE(Frame.SetLayoutView(true));
  ShowAllLyrs();
  EXPECT_TRUE(gLayers->GetLyrAt(1)->IsVisible());
  Frame.OnCommand(ID_MERGE_LAYERS);
  EXPECT_EQ(gLayers->Count, 1);
}

// The Layers panel belongs to the layout view: leaving it closes the panel, and F8 brings the
// panel back where it was.
TEST_F(MergeWindow, LeavingTheLayoutViewClosesTheLayersPanelAndF8BringsItBack) {
  Frame.OnIdleStep();  // the panels are arranged from the first idle pass on
  ASSERT_NE(OpenPanel(), nullptr);
  ASSERT_TRUE(Frame.SetLayoutView(false));
  EXPECT_FALSE(Frame.Panels().IsOpen(PANEL_LAYERS));
  Frame.Menus().UpdateAll();
  EXPECT_FALSE(Frame.Menus().Action(ID_PANEL_LAYER)->isEnabled());
  Frame.OnCommand(ID_LAYOUT_VIEW);
  ASSERT_TRUE(Frame.IsLayoutView());
  EXPECT_TRUE(Frame.Panels().IsOpen(PANEL_LAYERS));
}

// The bar's "Total time" sums the layers of the layout view, where it is offered; a vector
// layer shows its current line outside the layout view and the zoom inside it.
TEST_F(MergeWindow, TheBarFollowsTheLayoutView) {
  auto* total = Frame.GetInfoBar()->findChild<QPushButton*>("1484");
  auto* zoom = Frame.GetInfoBar()->findChild<QComboBox*>("1001");
  ASSERT_NE(total, nullptr);
  ASSERT_NE(zoom, nullptr);
  const int v = gLayers->NewLyr(gLayers->Count, LF_VECTOR);
  ASSERT_GE(v, 0);
  gLayers->GetLyr(v).Flags |= LF_VISIBLE;
  ASSERT_TRUE(gLayers->SetCurLyr(gLayers->GetLyrPos(v), true));
  for (const bool layoutView : {false, true}) {
    SCOPED_TRACE(layoutView ? "layout view" : "layer view");
    ASSERT_TRUE(Frame.SetLayoutView(layoutView));
    Frame.OnIdleStep();
    EXPECT_EQ(total->isEnabled(), layoutView);
    EXPECT_EQ(zoom->isVisibleTo(Frame.GetInfoBar()), layoutView);
  }
}
