// The milling pane's tool and view settings reached through the main frame's commands.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <fstream>

#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "document/seams/toolpath_services.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "support/ui/modal_answerer.h"
#include "views/toolpath_3d/toolpath_scene.h"
#include "views/ui/mill_view_dlg.h"
#include "views/ui/pane_camera.h"
#include "views/ui/tool_opt_dlg.h"
#include "views/ui/view3d_pane.h"

namespace {

class MainFrameMillSettings : public TFrameTest {
 protected:
  // Milling is switched on before the path is read, and the 3D pane is checked last. The path goes
  // round a 20 by 10 rectangle, with Z from 2 down to -1. An ASSERT that fails here leaves only
  // this helper, and the calling test goes on.
  static void StartMillingWithPath(CMainFrame& f) {
    f.OnCreate();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.Menus().Action(ID_MODE_MILLING)->trigger();
    const std::string path = GetDataPath("square.tap");
    std::ofstream(path) << "G0 X0 Y0 Z2\nG1 Z-1 F600\nX20 Y0\nX20 Y10\nX0 Y10\nX0 Y0\n";
    ASSERT_EQ(ToolpathServices().ReadToolpath(path, false, -1), 0);
    ASSERT_NE(f.Get3DPane(), nullptr);
  }
  // The dialog is modeless, so it has to be looked for among all top-level widgets. Hidden ones
  // are skipped, so a dialog that is closed but not yet deleted does not count.
  static QList<CDlgMillViewOpt*> ViewDialogs() {
    QList<CDlgMillViewOpt*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = dynamic_cast<CDlgMillViewOpt*>(w); d && d->isVisible()) out.push_back(d);
    return out;
  }
};

TEST_F(MainFrameMillSettings, ViewSettingsOpenOnceModelessAndOkRedrawsWithInversion) {
  CMainFrame f;
  StartMillingWithPath(f);
  f.OnCommand(ID_MILL_VIEW_SETTINGS);
  // Both commands lead to the same dialog, and the second must not open another.
  f.OnCommand(ID_VIEW_SETTINGS);
  ASSERT_EQ(ViewDialogs().size(), 1);
  CDlgMillViewOpt* dlg = ViewDialogs()[0];
  EXPECT_FALSE(dlg->isModal());
  dlg->findChild<QAbstractButton*>(QString::number(MILL_VIEW_INVERT))->click();
  dlg->accept();
  EXPECT_EQ(XOptions.IsMillFadeInv, 1);
  EXPECT_TRUE(ViewDialogs().empty());
}

TEST_F(MainFrameMillSettings, ToolShapeChangeFitsTheBoxToTheNewTool) {
  AnswerModalsInTest();
  CMainFrame f;
  StartMillingWithPath(f);
  XOptions.Tool3D_Type = TOOL3D_CYL_BALL;
  {
    TModalAnswerer answer([](QWidget* modal) {
      ASSERT_EQ(modal->objectName(), "979");
      modal->findChild<QLineEdit*>(QString::number(TOOL_OPT_HCYL))->setText("10");
      static_cast<QDialog*>(modal)->accept();
    });
    f.OnCommand(ID_TOOL_SETTINGS);
  }
  // The dialog takes millimetres and the option keeps thousandths: 10 becomes 10000.
  EXPECT_EQ(XOptions.Tool3D_Hcyl, 10000);
  // 3 mm of ball, 10 of cylinder and 2 of shank over the 3 mm deep path.
  EXPECT_NEAR(f.Get3DPane()->Camera().Camera().SceneBox().Size[2], 3.001 + 15.0, 1e-9);
}

}  // namespace
