// The vector screen mode of engraving in the real main frame on the offscreen platform, over a
// layout of a picture layer and a vector layer: a vector layer made current shows its program
// beside the 3D pane, a picture layer its picture; F8 out of the layout view over the vector
// layer gives the split view back where its listing was; Zoom 100% fits; the mode comes back
// at the next start without layers.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QSplitter>
#include <QTest>
#include <filesystem>
#include <string>

#include "common/config/ini_state.h"
#include "common/frame/panel_rules.h"
#include "common/options/options_record.h"
#include "document/layers/layer_flags.h"
#include "document/layers/layer_table.h"
#include "document/seams/toolpath_services.h"
#include "link/worker/work_thread.h"
#include "materials/material_tables.h"
#include "raster/material/material.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "shell/ui/tool_panels.h"
#include "support/scripted_ui.h"
#include "support/test_data.h"
#include "views/gl/view_camera.h"
#include "views/listing/listing.h"
#include "views/ui/kwelt_view.h"
#include "views/ui/pane_camera.h"
#include "views/ui/view3d_pane.h"
#include "views/ui/view_zoom.h"
#include "work/exec/work_exec.h"

namespace {

constexpr int kAlongX = 2;
constexpr int kTop = 1;

// The layout's files, copied into the test's home before it opens.
const char* const kLayoutFiles[] = {"plate_square.kwl", "plate.bmp", "square.kvx"};

class VectorScreenLayout : public TFrameTest {
 protected:
  void SetUp() override {
    Frame.OnCreate();
    Frame.resize(900, 700);
    Frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
  }
  void TearDown() override { MaterialTables().SetActiveMaterialSet(false); }

  void OpenLayout() {
    for (const char* name : kLayoutFiles)
      std::filesystem::copy_file(TestDataPath(std::string("vector/") + name),
                                 Home.Path + "/" + name);
    {
      TScriptedUi ui;
      Frame.OpenStartDocument(Home.Path + "/plate_square.kwl");
      EXPECT_TRUE(ui.Shown().empty());
    }
    ASSERT_TRUE(gLayers->HasLayers());
    ASSERT_EQ(gLayers->Count, 2);
    for (int pos = 0; pos < gLayers->Count; ++pos) {
      const TLayer* l = gLayers->GetLyrAt(pos);
      ASSERT_NE(l, nullptr);
      (l->IsVector() ? VectorPos : PicturePos) = pos;
    }
    ASSERT_GE(VectorPos, 0);
    ASSERT_GE(PicturePos, 0);
  }
  int VectorSlot() const { return gLayers->GetLyrAt(VectorPos)->Slot; }
  QSplitter* Splitter() { return Frame.findChild<QSplitter*>("59648"); }
  // The menu bar's top-level titles.
  QStringList MenuTitles() {
    QStringList titles;
    for (QAction* a : Frame.menuBar()->actions()) titles << a->text();
    return titles;
  }
  // The menu bar holds the toolpath's View popup (with the 3D pane's switch).
  bool HasVectorPopups() {
    for (QAction* top : Frame.menuBar()->actions())
      if (QMenu* menu = top->menu();
          menu && menu->actions().contains(Frame.Menus().Action(ID_VIEW_3D)))
        return true;
    return false;
  }
  // The split view shows the vector layer's own program in its listing.
  void ExpectListingOfVectorLayer() {
    EXPECT_TRUE(Frame.IsVectorScreenMode());
    EXPECT_NE(Frame.Get3DPane(), nullptr);
    EXPECT_EQ(Splitter()->count(), 2);
    EXPECT_EQ(ToolpathServices().GetToolpathLyr(), VectorSlot());
    const int lines = ToolpathServices().GetToolpathLineCount();
    EXPECT_GT(lines, 4);
    EXPECT_EQ(Frame.GetMainView()->Listing().LineCount, lines);
    EXPECT_TRUE(HasVectorPopups());
    EXPECT_TRUE(MaterialTables().IsVectorMaterialSet());
  }
  void ExpectPictureView() {
    EXPECT_FALSE(Frame.IsVectorScreenMode());
    EXPECT_EQ(Frame.Get3DPane(), nullptr);
    EXPECT_FALSE(HasVectorPopups());
    EXPECT_FALSE(MaterialTables().IsVectorMaterialSet());
  }

  CMainFrame Frame;
  int VectorPos = -1;
  int PicturePos = -1;
};

TEST_F(VectorScreenLayout, AVectorLayerMadeCurrentShowsItsProgramAndAPictureLayerItsPicture) {
  OpenLayout();
  ASSERT_TRUE(gLayers->SetCurLyr(PicturePos, true));
  ExpectPictureView();
  const QStringList pictureMenus = MenuTitles();

  ASSERT_TRUE(gLayers->SetCurLyr(VectorPos, false));
  ExpectListingOfVectorLayer();
  // The same number of popups, the toolpath's View and Select in place of the picture's.
  EXPECT_EQ(MenuTitles().size(), pictureMenus.size());

  ASSERT_TRUE(gLayers->SetCurLyr(PicturePos, false));
  ExpectPictureView();
  EXPECT_EQ(MenuTitles(), pictureMenus);
}

// Each vector layer keeps its own place in its listing as the other becomes current.
TEST_F(VectorScreenLayout, AnotherVectorLayerShowsItsOwnProgramAndEachKeepsItsPlace) {
  OpenLayout();
  ASSERT_TRUE(gLayers->SetCurLyr(VectorPos, false));
  const int first = VectorSlot();
  CKweltView* view = Frame.GetMainView();
  view->ScrollListingTo(1, 2);

  // A second drawing of its own file.
  const std::string second = Home.Path + "/square2.kvx";
  std::filesystem::copy_file(Home.Path + "/square.kvx", second);
  const int slot = gLayers->NewLyr(gLayers->Count, LF_VECTOR);
  ASSERT_GE(slot, 0);
  TLayer& other = gLayers->GetLyr(slot);
  const TLayer& base = gLayers->GetLyr(first);
  other.Flags |= LF_VISIBLE;
  CopyMaterial(other.Material, base.Material);
  other.VecPath = base.VecPath;
  other.VecX = base.VecX;
  other.VecY = base.VecY;
  other.VecW = base.VecW;
  other.VecH = base.VecH;
  other.SrcPath = second;
  other.ResetVecView();

  ASSERT_TRUE(gLayers->SetCurLyr(gLayers->GetLyrPos(slot), false));
  EXPECT_TRUE(Frame.IsVectorScreenMode());
  EXPECT_EQ(ToolpathServices().GetToolpathLyr(), slot);
  int top = -1, cursor = -1;
  view->GetListingPos(top, cursor);
  EXPECT_EQ(top + cursor, 0);

  ASSERT_TRUE(gLayers->SetCurLyr(gLayers->GetLyrPos(first), false));
  EXPECT_EQ(ToolpathServices().GetToolpathLyr(), first);
  view->GetListingPos(top, cursor);
  EXPECT_EQ(top + cursor, 3);
}

// Busy, or with the Frames panel open, the view stays as it is when the current layer changes.
TEST_F(VectorScreenLayout, TheViewStaysWhileBusyOrWithTheFramesPanel) {
  OpenLayout();
  ASSERT_TRUE(gLayers->SetCurLyr(PicturePos, true));
  gWorkThread.Flags.WorkRunning = true;
  ASSERT_TRUE(gLayers->SetCurLyr(VectorPos, false));
  gWorkThread.Flags.WorkRunning = false;
  EXPECT_FALSE(Frame.IsVectorScreenMode());
  EXPECT_EQ(Frame.Get3DPane(), nullptr);

  ASSERT_TRUE(gLayers->SetCurLyr(PicturePos, false));
  ASSERT_TRUE(Frame.Panels().ShowToolDlg(PANEL_FRAMES, true));
  ASSERT_TRUE(gLayers->SetCurLyr(VectorPos, false));
  EXPECT_FALSE(Frame.IsVectorScreenMode());
  EXPECT_EQ(Frame.Get3DPane(), nullptr);
  Frame.Panels().ShowToolDlg(PANEL_FRAMES, false);
}

// The layout view takes the whole view from the listing and gives it back on F8 where the
// listing was.
TEST_F(VectorScreenLayout, F8OutOfTheLayoutViewOverTheVectorLayerGivesTheSplitViewBack) {
  OpenLayout();
  ASSERT_TRUE(gLayers->SetCurLyr(VectorPos, false));
  ExpectListingOfVectorLayer();
  CKweltView* view = Frame.GetMainView();
  view->ScrollListingTo(1, 2);
  int top = 0, cursor = 0;
  view->GetListingPos(top, cursor);
  ASSERT_EQ(top + cursor, 3);

  Frame.OnCommand(ID_LAYOUT_VIEW);
  ASSERT_TRUE(Frame.IsLayoutView());
  EXPECT_EQ(Frame.Get3DPane(), nullptr);
  EXPECT_EQ(Splitter()->count(), 1);
  EXPECT_FALSE(HasVectorPopups());
  // The layout view over a vector layer counts as the vector screen mode.
  EXPECT_TRUE(Frame.IsVectorScreenMode());

  Frame.OnCommand(ID_LAYOUT_VIEW);
  ASSERT_FALSE(Frame.IsLayoutView());
  ExpectListingOfVectorLayer();
  int topAfter = -1, cursorAfter = -1;
  view->GetListingPos(topAfter, cursorAfter);
  EXPECT_EQ(topAfter + cursorAfter, top + cursor);

  // Over the picture layer F8 out gives the picture.
  Frame.OnCommand(ID_LAYOUT_VIEW);
  ASSERT_TRUE(gLayers->SetCurLyr(PicturePos, false));
  Frame.OnCommand(ID_LAYOUT_VIEW);
  ASSERT_FALSE(Frame.IsLayoutView());
  ExpectPictureView();
}

// The listing has no picture to show at 100 %: the fit turns the 3D pane to look from the top.
TEST_F(VectorScreenLayout, Zoom100FitsTheViewOfTheVectorLayer) {
  OpenLayout();
  ASSERT_TRUE(gLayers->SetCurLyr(VectorPos, false));
  ASSERT_TRUE(Frame.IsVectorScreenMode());
  IView3DPane* pane = Frame.Get3DPane();
  ASSERT_NE(pane, nullptr);
  TViewCamera& camera = pane->Camera().Camera();
  ASSERT_TRUE(camera.HasData());
  pane->Camera().SetPresetView(kAlongX, false);
  ASSERT_EQ(camera.UpdatePresetViewType(), kAlongX);
  const unsigned zoom = Frame.Zoom().InForce();

  Frame.OnCommand(ID_ZOOM_100);
  EXPECT_EQ(Frame.Zoom().InForce(), zoom);
  ASSERT_TRUE(camera.TurnPending());
  camera.SetCamera(camera.Turn().Target());
  EXPECT_EQ(camera.UpdatePresetViewType(), kTop);
}

// Without layers the save-material question comes first; its Cancel keeps the view.
TEST_F(VectorScreenLayout, CancelOfTheSaveMaterialQuestionKeepsTheView) {
  ASSERT_FALSE(gLayers->HasLayers());
  MaterialTables().MtModified = true;
  AnswerModalsInTest();
  {
    TModalAnswerer cancel([](QWidget* modal) { CloseModal(modal); });
    EXPECT_EQ(Frame.SetVectorScreenMode(true), 0);
  }
  EXPECT_FALSE(Frame.IsVectorScreenMode());
  EXPECT_EQ(Frame.Get3DPane(), nullptr);
  EXPECT_FALSE(MaterialTables().IsVectorMaterialSet());
  MaterialTables().MtModified = false;
}

class VectorScreenState : public TFrameTest {
 protected:
  void TearDown() override { MaterialTables().SetActiveMaterialSet(false); }
};

// The state file keeps the mode; the next start without layers shows it again.
TEST_F(VectorScreenState, TheModeIsKeptForTheNextStartWithoutLayers) {
  ReadIniFile();
  {
    CMainFrame first;
    first.OnCreate();
    first.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    ASSERT_EQ(first.SetVectorScreenMode(true), 1);
    first.close();
  }
  const std::string ini = ReadAll("ini122a1.kwv");
  EXPECT_NE(ini.find("\r\nScreen = (0,0,1,"), std::string::npos) << ini;

  MaterialTables().SetActiveMaterialSet(false);
  ReadIniFile();
  CMainFrame next;
  next.OnCreate();
  next.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
  EXPECT_FALSE(next.IsVectorScreenMode());
  gWorkExec.IsFirstShow = true;
  next.OnIdleStep();
  EXPECT_TRUE(next.IsVectorScreenMode());
  EXPECT_NE(next.Get3DPane(), nullptr);
  EXPECT_TRUE(gLayers->GetLyr(gLayers->CurSlot).IsVector());
}

}  // namespace
