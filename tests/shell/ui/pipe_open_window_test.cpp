// In the program's own window: a named pipe under the name of every kind of document, opened
// from the command line and by File > Open, gives its message at once and leaves the program
// working; nothing waits for a writer at the other end. An empty program opened there gives
// the message of its end.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "support/named_pipe.h"

namespace {

class PipeOpenWindow : public TFrameTest {
 protected:
  // Answers the windows an opening shows: the file dialog takes the path, every message box is
  // recorded and closed by its escape button.
  void AnswerWindows(const std::string& path) {
    AnswerModalsInTest();
    Messages.clear();
    QObject::connect(&Answers, &QTimer::timeout, [this, path] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible()) return;
      if (auto* files = qobject_cast<QFileDialog*>(modal)) {
        auto* name = files->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(path));
        static_cast<QDialog*>(files)->accept();
      } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        Messages.push_back(box->text().toStdString());
        box->done(box->escapeButton() ? box->buttonRole(box->escapeButton()) : 0);
        box->close();
      } else {
        Messages.push_back("window " + modal->windowTitle().toStdString());
        CloseModal(modal);
      }
    });
    Answers.start(10);
  }

  QTimer Answers;
  std::vector<std::string> Messages;
};

struct TPipeDocument {
  const char* Name;
  const char* Message;
};

constexpr const char* kCantOpenImage = "Can't open image (layout) file";
constexpr const char* kCantOpen = "Can't open file";
const TPipeDocument kPipeDocuments[] = {{"plate.kwl", "Can't open layout file"},
                                        {"photo.bmp", kCantOpenImage},
                                        {"layers.psd", kCantOpenImage},
                                        {"logo.kvx", kCantOpenImage},
                                        {"relief.kws", kCantOpenImage},
                                        {"part.tap", kCantOpen},
                                        {"part.nc", kCantOpen},
                                        {"part.dxf", kCantOpen},
                                        {"photo.jpg", kCantOpen}};

TEST_F(PipeOpenWindow, APipeNamedLikeADocumentIsRefusedWithAMessage) {
  CMainFrame f;
  f.OnCreate();
  f.show();
  f.OnIdleStep();
  for (const TPipeDocument& d : kPipeDocuments) {
    const char* name = d.Name;
    for (const bool fromMenu : {false, true}) {
      TNamedPipe pipe(Home.File(name));
      ASSERT_TRUE(pipe.Made());
      AnswerWindows(pipe.Path);
      EXPECT_TRUE(pipe.ReturnsAtOnce([&] {
        if (fromMenu)
          f.OnCommand(ID_FILE_OPEN);
        else
          f.OpenStartDocument(pipe.Path);
      })) << name
          << " " << fromMenu;
      Answers.stop();
      Answers.disconnect();
      EXPECT_EQ(Messages, std::vector<std::string>{d.Message}) << name << " " << fromMenu;
    }
  }
}

}  // namespace

namespace {

class EmptyProgramWindow : public PipeOpenWindow {
 protected:
  void SetUp() override {
    TOptions o;
    o.SetDefaults(0, 0);
    o.Mode = MD_MILL;
    WriteCfg("cfg122a1.kwv", o);
  }
};

// An empty program opens well: its message says where it ends, not that it did not open.
TEST_F(EmptyProgramWindow, AnEmptyProgramSaysItEndsWhereItShouldBegin) {
  const std::string tap = Home.File("empty.tap");
  ASSERT_TRUE(WriteText(tap, ""));
  CMainFrame f;
  f.OnCreate();
  ASSERT_EQ(XOptions.Mode, MD_MILL);
  f.show();
  f.OnIdleStep();
  for (const bool fromMenu : {false, true}) {
    AnswerWindows(tap);
    if (fromMenu)
      f.OnCommand(ID_FILE_OPEN);
    else
      f.OpenStartDocument(tap);
    Answers.stop();
    Answers.disconnect();
    EXPECT_EQ(Messages,
              std::vector<std::string>{"Toolpath file error in line 1\nCode 4: Wrong End of File"})
        << fromMenu;
  }
}

}  // namespace
