// The main window on a real display is made once: the OpenGL panes that the vector layer's
// split view, relief scanning and milling put beside the 2D view leave it the native window it
// first showed with (no new window id, no flicker, no new window for the window manager).

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "document/seams/toolpath_services.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "support/scripted_ui.h"
#include "support/test_data.h"
#include "views/ui/view3d_gl.h"
#include "views/ui/view3d_pane.h"

namespace {

class MainWindowIdGl : public TFrameTest {
 protected:
  // The pane beside the 2D view is an OpenGL one, and the window still has its first id.
  void ExpectGlPaneInTheFirstWindow(const char* step) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame)) << step;
    ASSERT_NE(Frame.Get3DPane(), nullptr) << step;
    EXPECT_NE(dynamic_cast<CView3D*>(Frame.Get3DPane()->Widget()), nullptr) << step;
    EXPECT_EQ(Frame.winId(), FirstId) << step;
  }

  CMainFrame Frame;
  WId FirstId = 0;
};

TEST_F(MainWindowIdGl, TheWindowKeepsItsIdAsTheOpenGlPanesComeAndGo) {
  if (qEnvironmentVariable("QT_XCB_GL_INTEGRATION") == "none")
    GTEST_SKIP() << "the platform's OpenGL is switched off in this run";
  TScriptedUi ui;
  Frame.OnCreate();
  ASSERT_EQ(XOptions.Mode, MD_ENGRAVE);
  Frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
  ASSERT_EQ(Frame.Get3DPane(), nullptr);
  FirstId = Frame.winId();

  // A layout of a picture and a drawing; the drawing made current shows the split view.
  for (const char* name : {"plate_square.kwl", "plate.bmp", "square.kvx"})
    std::filesystem::copy_file(TestDataPath(std::string("vector/") + name), Home.Path + "/" + name);
  Frame.OpenStartDocument(Home.Path + "/plate_square.kwl");
  ASSERT_TRUE(gLayers && gLayers->HasLayers());
  int vectorPos = -1;
  for (int pos = 0; pos < gLayers->Count; ++pos)
    if (gLayers->GetLyrAt(pos)->IsVector()) vectorPos = pos;
  ASSERT_GE(vectorPos, 0);
  ASSERT_TRUE(gLayers->SetCurLyr(vectorPos, false));
  ASSERT_TRUE(Frame.IsVectorScreenMode());
  ExpectGlPaneInTheFirstWindow("vector layer");

  Frame.Menus().Action(ID_MODE_RELIEF_SCAN)->trigger();
  ASSERT_EQ(XOptions.Mode, MD_SURF);
  ExpectGlPaneInTheFirstWindow("relief scanning");

  Frame.Menus().Action(ID_MODE_MILLING)->trigger();
  ASSERT_EQ(XOptions.Mode, MD_MILL);
  const std::string path = GetDataPath("pocket.tap");
  std::ofstream(path) << "G0 X0 Y0 Z2\nG1 Z-1 F600\nX40 Y0\nX40 Y30\nX0 Y30\nX0 Y0\n";
  ASSERT_EQ(ToolpathServices().ReadToolpath(path, false, -1), 0);
  ExpectGlPaneInTheFirstWindow("G-code in milling");

  // Back to engraving: the pane goes, the window stays.
  Frame.Menus().Action(ID_MODE_IMPACT)->trigger();
  ASSERT_EQ(XOptions.Mode, MD_ENGRAVE);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
  EXPECT_EQ(Frame.winId(), FirstId);
  EXPECT_TRUE(ui.Shown().empty()) << ui.Shown()[0].Text;
}

}  // namespace
