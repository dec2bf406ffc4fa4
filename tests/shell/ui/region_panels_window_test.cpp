// The Cylinder and Work region panels in the real main window, opened by their Window menu
// commands over a picture in the engraving mode and driven by keys and clicks.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "common/frame/number_stepping.h"
#include "common/frame/panel_rules.h"
#include "common/options/options_record.h"
#include "common/ui/lst_edit.h"
#include "document/layers/layer_table.h"
#include "document/seams/panel_services.h"
#include "link/worker/work_thread.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/tool_panels.h"
#include "support/picture_files.h"
#include "views/panels/wrgn_apply.h"
#include "views/selection/selection.h"
#include "views/ui/cyl_dlg.h"
#include "views/ui/wrgn_dlg.h"

namespace {

class RegionPanelsWindow : public TFrameTest {
 protected:
  void SetUp() override {
    Frame.OnCreate();
    XOptions.Mode = MD_ENGRAVE;
    Frame.SetModeMenu(MD_ENGRAVE);
    Frame.resize(900, 700);
    Frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
    const std::string picture = Home.Path + "/plate.bmp";
    ASSERT_TRUE(WritePatternPicture(picture, 400, 300));
    Frame.OpenStartDocument(picture);
    ASSERT_NE(gLayers->GetLyrAt(0), nullptr);
    Layer().Material.CpStep = 1600;
  }
  void TearDown() override { gWorkThread.Flags.WorkRunning = false; }
  static TLayer& Layer() { return *gLayers->GetLyrAt(-1); }
  template <class T>
  T* PanelOf(int index) {
    return dynamic_cast<T*>(Frame.Panels().Panel(index));
  }
  template <class T>
  static T* Control(QWidget* panel, int id) {
    return panel->findChild<T*>(QString::number(id));
  }
  // Types the text into the edit and presses Enter.
  static void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }

  CMainFrame Frame;
};

TEST_F(RegionPanelsWindow, TheCylinderPanelEditsTheDiameterAndShowsTheSteps) {
  XOptions.IsCylMode = 1;
  XOptions.YStepsRound = 3200;
  XOptions.CylDiam = 100;
  Frame.OnCommand(ID_PANEL_CYLINDER);
  auto* panel = PanelOf<CCylDlg>(PANEL_CYLINDER);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->windowTitle().startsWith("Cylinder, mm"));
  auto* diam = Control<QLineEdit>(panel, IDC_CYL_DIAM);
  ASSERT_NE(diam, nullptr);
  EXPECT_EQ(diam->text(), "100.000");
  EXPECT_EQ(Control<QLabel>(panel, IDC_CYL_CIRCLE)->text(), "314.159");
  EXPECT_EQ(Control<QLabel>(panel, IDC_CYL_STEP_X)->text(), "0.100");
  EXPECT_EQ(Control<QLabel>(panel, IDC_CYL_STEP_Y)->text(), "0.100");
  // Out of range: the old diameter comes back.
  for (const char* refused : {"4", "2000", "abc"}) {
    Type(diam, refused);
    EXPECT_EQ(diam->text(), "100.000") << refused;
    EXPECT_DOUBLE_EQ(XOptions.CylDiam, 100) << refused;
  }
  Type(diam, "150");
  EXPECT_DOUBLE_EQ(XOptions.CylDiam, 150);
  EXPECT_EQ(Control<QLabel>(panel, IDC_CYL_CIRCLE)->text(), "471.239");
  // The arrow key steps by 1 mm and applies at once.
  QTest::keyClick(diam, Qt::Key_Up);
  EXPECT_DOUBLE_EQ(XOptions.CylDiam, 151);
  // A running job locks the diameter.
  gWorkThread.Flags.WorkRunning = true;
  panel->UpdateEnable();
  EXPECT_FALSE(diam->isEnabled());
  gWorkThread.Flags.WorkRunning = false;
  panel->UpdateEnable();
  EXPECT_TRUE(diam->isEnabled());
  Frame.OnCommand(ID_PANEL_CYLINDER);
  EXPECT_FALSE(Frame.Panels().IsOpen(PANEL_CYLINDER));
}

TEST_F(RegionPanelsWindow, CtrlROpensTheWorkRegionPanelWhichEditsTheRegion) {
  QTest::keyClick(&Frame, Qt::Key_R, Qt::ControlModifier);
  auto* panel = PanelOf<CWRgnDlg>(PANEL_WORK_REGION);
  ASSERT_NE(panel, nullptr);
  auto* left = Control<QLineEdit>(panel, IDC_WRGN_LEFT);
  auto* width = Control<QLineEdit>(panel, IDC_WRGN_WIDTH);
  auto* destroy = Control<QPushButton>(panel, IDC_WRGN_DESTROY);
  // No region: the six length edits are empty and off, Max size is on.
  EXPECT_EQ(left->text(), "");
  EXPECT_FALSE(left->isEnabled());
  EXPECT_FALSE(destroy->isEnabled());
  EXPECT_FALSE(Control<QLineEdit>(panel, IDC_WRGN_PROP_W)->isEnabled());
  // Max size: the whole picture, 40 x 30 mm.
  QTest::mouseClick(Control<QPushButton>(panel, IDC_WRGN_MAX_SIZE), Qt::LeftButton);
  EXPECT_EQ(gSelection.Rect, (TRect{0, 0, 400, 300}));
  EXPECT_EQ(width->text(), "40.000");
  EXPECT_TRUE(left->isEnabled());
  EXPECT_TRUE(panel->windowTitle().startsWith("Work region  image, mm"));
  Type(width, "12.34");
  EXPECT_EQ(gSelection.Rect, (TRect{0, 0, 123, 300}));
  EXPECT_EQ(width->text(), "12.300");
  // Left 10 mm is pixel 100, the width kept; the right distance follows.
  Type(left, "10");
  EXPECT_EQ(gSelection.Rect, (TRect{100, 0, 223, 300}));
  EXPECT_EQ(Control<QLineEdit>(panel, IDC_WRGN_RIGHT)->text(), "17.700");
  // No number puts the value back.
  Type(left, "x");
  EXPECT_EQ(left->text(), "10.000");
  EXPECT_EQ(gSelection.Rect, (TRect{100, 0, 223, 300}));
  QTest::mouseClick(Control<QPushButton>(panel, IDC_WRGN_CENTER_X), Qt::LeftButton);
  EXPECT_EQ(gSelection.Rect, (TRect{138, 0, 261, 300}));
  // Destroy removes the region; the edits empty and turn off.
  QTest::mouseClick(destroy, Qt::LeftButton);
  EXPECT_EQ(gSelection.Rect, TRect{});
  EXPECT_EQ(left->text(), "");
  EXPECT_FALSE(left->isEnabled());
  EXPECT_FALSE(destroy->isEnabled());
}

TEST_F(RegionPanelsWindow, TheProportionalStyleImposesItsProportion) {
  Frame.OnCommand(ID_PANEL_WORK_REGION);
  auto* panel = PanelOf<CWRgnDlg>(PANEL_WORK_REGION);
  ASSERT_NE(panel, nullptr);
  QTest::mouseClick(Control<QPushButton>(panel, IDC_WRGN_MAX_SIZE), Qt::LeftButton);
  auto* propW = Control<QLineEdit>(panel, IDC_WRGN_PROP_W);
  auto* style = Control<QComboBox>(panel, IDC_WRGN_STYLE);
  // The user picks "Proportional" in the list.
  style->setCurrentIndex(WRGN_PROPORTIONAL);
  emit style->activated(WRGN_PROPORTIONAL);
  ASSERT_TRUE(gSelection.IsPropLock);
  // 1 : 1 is imposed at once on the 40 x 30 mm picture.
  EXPECT_EQ(gSelection.Rect, (TRect{0, 0, 300, 300}));
  EXPECT_TRUE(propW->isEnabled());
  Type(propW, "1.2345");
  EXPECT_EQ(propW->text(), "1.23");
  EXPECT_DOUBLE_EQ(gSelection.LockW, 1.23);
  Type(propW, "0.0005");
  EXPECT_EQ(propW->text(), "1.23");
  // A typed height keeps the region's shape, then the 1.23 : 1 proportion narrows it.
  Type(Control<QLineEdit>(panel, IDC_WRGN_HEIGHT), "20");
  EXPECT_EQ(gSelection.Rect, (TRect{0, 0, 200, 162}));
}

TEST_F(RegionPanelsWindow, TheLengthEditsSnapExceptOnTheWorkpieceInTheLayoutView) {
  Frame.OnCommand(ID_PANEL_WORK_REGION);
  auto* panel = PanelOf<CWRgnDlg>(PANEL_WORK_REGION);
  ASSERT_NE(panel, nullptr);
  auto* left = Control<CLstEdit>(panel, IDC_WRGN_LEFT);
  EXPECT_EQ(left->Params().Options, NUMEDIT_STEP_KEYS | NUMEDIT_SNAP | NUMEDIT_LAYER_STEP);
  gSelection.Layer = SEL_WORK_UNITS;
  PanelServices().EnableWorkRgnEdits(true);
  EXPECT_EQ(left->Params().Options, unsigned{NUMEDIT_STEP_KEYS});
  EXPECT_TRUE(panel->windowTitle().startsWith("Work region, workpiece, mm"));
  PanelServices().EnableWorkRgnEdits(false);
  EXPECT_EQ(left->Params().Options, NUMEDIT_STEP_KEYS | NUMEDIT_SNAP | NUMEDIT_LAYER_STEP);
}

TEST_F(RegionPanelsWindow, TheStyleAndProportionOutliveTheWindow) {
  gSelection.IsPropLock = true;
  gSelection.LockW = 2.5;
  gSelection.LockH = 1;
  Frame.SaveConfig();
  ResetSelection();
  CMainFrame next;
  next.OnCreate();
  EXPECT_TRUE(gSelection.IsPropLock);
  EXPECT_DOUBLE_EQ(gSelection.LockW, 2.5);
  EXPECT_DOUBLE_EQ(gSelection.LockH, 1);
}

}  // namespace
