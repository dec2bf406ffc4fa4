// The tool-panel base inside the real main frame: a small panel made through the frame's panel
// manager takes the main window's keys, keeps Enter and Escape to itself and shows its hints in
// the frame's status bar.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "common/options/options_record.h"
#include "common/ui/light_button.h"
#include "common/ui/lst_edit.h"
#include "common/ui/tool_dlg.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "shell/ui/tool_panels.h"
#include "support/recording_port_list.h"
#include "support/scripted_ui.h"

namespace {

class TTestLayersPanel final : public CToolDlg {
 public:
  TTestLayersPanel() : CToolDlg(PANEL_LAYERS, "Layers") {
    // The panel manager sizes a panel to its contents.
    setMinimumSize(260, 160);
    Add = new CLightButton(this);
    Add->setObjectName("1872");
    Add->SetText("Add");
    Add->setGeometry(8, 8, 60, 24);
    Edit = new CLstEdit(this);
    Edit->setObjectName("1062");
    Edit->setGeometry(8, 40, 80, 24);
  }
  void UpdateEnable() override {}
  void Refresh(int flags) override {
    if (flags & TOOL_REFRESH_TITLE) UpdateTitleCount();
  }
  CLightButton* Add;
  CLstEdit* Edit;
};

class ToolDlgInFrame : public TFrameTest {
 protected:
  ~ToolDlgInFrame() override { ResetCfgFileName(); }
  // The frame of the work mode, shown, with the test panel open.
  TTestLayersPanel* OpenPanel(CMainFrame& f, int mode) {
    f.OnCreate();
    XOptions.Mode = mode;
    f.SetModeMenu(mode);
    f.show();
    f.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    f.OnIdleStep();
    f.Panels().SetFactory([](int index) -> CToolDlg* {
      return index == PANEL_LAYERS ? new TTestLayersPanel : nullptr;
    });
    EXPECT_TRUE(f.Panels().TogglePanel(PANEL_LAYERS));
    auto* panel = static_cast<TTestLayersPanel*>(f.Panels().Panel(PANEL_LAYERS));
    panel->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(panel));
    return panel;
  }
  static QString Pane0(CMainFrame& f) { return f.findChild<QLabel*>("StatusPane0")->text(); }
};

}  // namespace

TEST_F(ToolDlgInFrame, TheMainWindowsKeysWorkInAPanel) {
  CMainFrame f;
  TTestLayersPanel* panel = OpenPanel(f, MD_SURF);
  ASSERT_TRUE(f.Menus().Action(ID_WORK_START)->isEnabled());
  QSignalSpy start(f.Menus().Action(ID_WORK_START), &QAction::triggered);
  TScriptedUi ui;
  TRecordingPortList portList;
  // Start on the automatic port without a USB machine opens the port list: the key got there.
  panel->Edit->setFocus();
  QTest::keyClick(panel->Edit, Qt::Key_F9);
  EXPECT_EQ(start.count(), 1);
  EXPECT_EQ(portList.Openings, 1);
  EXPECT_TRUE(ui.Shown().empty());
  EXPECT_TRUE(panel->isVisible());
}

TEST_F(ToolDlgInFrame, EscapeAndEnterInAPanelsEditLeaveItOpen) {
  CMainFrame f;
  TTestLayersPanel* panel = OpenPanel(f, MD_ENGRAVE);
  panel->Edit->setFocus();
  for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
    QTest::keyClick(panel->Edit, key);
    EXPECT_TRUE(f.Panels().IsOpen(PANEL_LAYERS)) << key;
    EXPECT_TRUE(panel->isVisible()) << key;
  }
  EXPECT_TRUE(f.isVisible());
}

TEST_F(ToolDlgInFrame, HintsGoToPaneZeroOfTheStatusBar) {
  CMainFrame f;
  TTestLayersPanel* panel = OpenPanel(f, MD_ENGRAVE);
  // The offscreen screen gives the mouse to the first window under it: the frame moves aside
  // (from the maximised size a configuration's first start shows it at).
  f.showNormal();
  f.setGeometry(0, 0, 200, 100);
  panel->move(300, 300);
  QTest::mouseMove(panel->Add, QPoint(10, 10));
  EXPECT_EQ(Pane0(f), "Add layer");
  QTest::mouseMove(panel->Edit, QPoint(10, 10));
  EXPECT_EQ(Pane0(f), "Left edge for work region and image, mm");
  QTest::mouseMove(panel, QPoint(200, 140));
  EXPECT_EQ(Pane0(f), "Ready");
}

TEST_F(ToolDlgInFrame, TheTitleFollowsTheConfiguration) {
  CMainFrame f;
  TTestLayersPanel* panel = OpenPanel(f, MD_ENGRAVE);
  EXPECT_EQ(panel->windowTitle(), "Layers (1)");
  ChooseConfiguration({"-cfg3"});
  f.Panels().UpdateToolDlgs(PANEL_LAYERS, static_cast<int>(TOOL_REFRESH_ALL));
  EXPECT_EQ(panel->windowTitle(), "Layers (3)");
}

TEST_F(ToolDlgInFrame, ThePanelsCloseBoxClosesOnlyThePanel) {
  CMainFrame f;
  TTestLayersPanel* panel = OpenPanel(f, MD_ENGRAVE);
  panel->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(f.Panels().IsOpen(PANEL_LAYERS));
  EXPECT_TRUE(f.isVisible());
}
