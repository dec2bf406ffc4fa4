// A document handed over by a second copy of the program: the window opens it when File > Open
// could run, and otherwise says why it did not, opening nothing over the job.

#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "link/worker/work_thread.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "support/picture_files.h"
#include "support/scripted_ui.h"

namespace {

class HandedDocumentWindow : public TFrameTest {
 protected:
  void SetUp() override {
    Frame.OnCreate();
    XOptions.Mode = MD_ENGRAVE;
    Frame.SetModeMenu(MD_ENGRAVE);
    Frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
    ASSERT_TRUE(WritePatternPicture(First, 30, 20));
    ASSERT_TRUE(WritePatternPicture(Handed, 40, 30));
    Frame.OpenStartDocument(First);
    ASSERT_EQ(gDoc->GetPathName(), First);
    Ui = std::make_unique<TScriptedUi>();
  }
  void TearDown() override {
    gWorkThread.Flags.WorkRunning = false;
    Ui.reset();
  }
  std::string First = Home.Path + "/first.bmp";
  std::string Handed = Home.Path + "/handed.bmp";
  CMainFrame Frame;
  std::unique_ptr<TScriptedUi> Ui;
};

}  // namespace

TEST_F(HandedDocumentWindow, AnIdleWindowOpensTheHandedDocument) {
  Frame.OpenHandedDocument(Handed);
  EXPECT_EQ(gDoc->GetPathName(), Handed);
  EXPECT_TRUE(Ui->Shown().empty());
}

TEST_F(HandedDocumentWindow, AWindowAtWorkSaysItDidNotOpenIt) {
  gWorkThread.Flags.WorkRunning = true;
  Ui->Answer(IDOK);
  Frame.OpenHandedDocument(Handed);
  EXPECT_EQ(gDoc->GetPathName(), First);
  const auto shown = Ui->Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].Text.find(Handed + "\" was not opened"), std::string::npos) << shown[0].Text;
}
