// The Edit menu's rotations of a milling program in the real main window, each reached from its
// menu item: the turned program is written beside the unchanged source and opened.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <string>

#include "common/config/ini_state.h"
#include "common/config/recent_docs.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/seams/doc_frame_services.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "support/file_contents.h"
#include "toolpath/model/toolpath.h"

namespace {

class ToolpathRotateWindow : public TFrameTest {
 protected:
  void SetUp() override {
    // The milling document records itself in the recent list as it opens.
    ReadIniFile();
    gRecentDocs = TRecentDocs();
    LoadRecentDocs();
    Frame.OnCreate();
    Frame.resize(900, 700);
    Frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
    ASSERT_TRUE(DocFrameServices().SetWorkMode(MD_MILL));
    Source = Home.Path + "/part.tap";
    Target = Home.Path + "/part_ex.tap";
    ASSERT_TRUE(WriteText(Source, "G1 X10 Y5 F600\n"));
    AnswerModalsInTest();
    ASSERT_NE(gDoc->OpenFile(Source, 2), 0);
  }

  // The command as the user reaches it: its menu item, which must be offered.
  void Trigger(int id) {
    QAction* a = Frame.Menus().Action(id);
    ASSERT_NE(a, nullptr) << id;
    Frame.Menus().UpdateAll();
    ASSERT_TRUE(a->isEnabled()) << a->text().toStdString();
    bool inMenu = false;
    for (QObject* o : a->associatedObjects()) inMenu = inMenu || qobject_cast<QMenu*>(o);
    ASSERT_TRUE(inMenu) << a->text().toStdString();
    a->trigger();
  }

  void TearDown() override { gRecentDocs = TRecentDocs(); }

  CMainFrame Frame;
  std::string Source, Target;
};

}  // namespace

TEST_F(ToolpathRotateWindow, EachTurnWritesTheExProgramAndOpensIt) {
  Trigger(ID_TOOLPATH_ROTATE_CW);
  EXPECT_EQ("G1 X5.000 Y-10.000 F600\r\n", ReadText(Target));
  EXPECT_EQ(Target, gToolpath.FilePath);
  EXPECT_TRUE(Frame.windowTitle().contains("part_ex.tap")) << Frame.windowTitle().toStdString();
  Trigger(ID_TOOLPATH_ROTATE_180);
  EXPECT_EQ("G1 X-5.000 Y10.000 F600\r\n", ReadText(Target));
  Trigger(ID_TOOLPATH_ROTATE_CCW);
  EXPECT_EQ("G1 X-10.000 Y-5.000 F600\r\n", ReadText(Target));
  EXPECT_EQ(Target, gToolpath.FilePath);
  EXPECT_EQ("G1 X10 Y5 F600\n", ReadText(Source));
}
