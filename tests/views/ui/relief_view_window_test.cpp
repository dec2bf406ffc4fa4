// A relief opened in relief scanning in the real main frame on the offscreen platform: the
// pointer over its picture gives the cell's place and height in the status bar, nothing off it.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "common/options/options_record.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "support/relief_files.h"
#include "surface/relief/relief.h"
#include "views/ui/kwelt_view.h"

namespace {

class ReliefViewWindow : public TFrameTest {
 protected:
  QString PaneText() {
    auto* label = Frame.findChild<QLabel*>("33197");
    return label ? label->text() : QString("(none)");
  }
  CMainFrame Frame;
};

TEST_F(ReliefViewWindow, ThePointerOverTheReliefShowsItsCell) {
  Frame.OnCreate();
  Frame.resize(900, 700);
  Frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
  Frame.OnCommand(ID_MODE_RELIEF_SCAN);
  ASSERT_EQ(XOptions.Mode, 1);
  const std::string path = Home.Path + "/dome.kws";
  ASSERT_TRUE(WriteReliefDome(path, MakeReliefDome(60, 40, 400)));
  Frame.OpenStartDocument(path);
  ASSERT_TRUE(gRelief.IsOpen());
  Frame.OnCommand(ID_ZOOM_200);
  QWidget* port = Frame.GetMainView()->viewport();
  QTest::mouseMove(port, QPoint(61, 41));
  EXPECT_FALSE(PaneText().isEmpty());
  EXPECT_TRUE(PaneText().startsWith("6.0 : ")) << PaneText().toStdString();
  QTest::mouseMove(port, QPoint(400, 300));
  EXPECT_EQ(PaneText(), "");
}

}  // namespace
