// The program's questions and error messages in the running window: each box shows the icon
// of its kind, the start-up question about the old log file included.

#include <gtest/gtest.h>

#include <QMessageBox>
#include <fstream>
#include <functional>
#include <string>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/log/log.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"

namespace {

using MessageBoxIcons = TFrameTest;

// Runs a table of calls that each open one message box; an answerer reads the title, icon and
// buttons from the live box and then dismisses it.
TEST_F(MessageBoxIcons, EveryBoxShowsTheIconOfItsKind) {
  AnswerModalsInTest();
  CMainFrame frame;
  // The unnamed stream is destroyed at the end of this statement, so the file is written and
  // closed before the check below.
  std::ofstream(WorkLogPath()) << "old log\n";
  ASSERT_TRUE(WorkLogExists());
  // The caption doesn't decide the icon: "Warning" appears with Question, Critical and Warning, so
  // each row states both.
  const struct {
    const char* Name;
    std::function<void()> Show;
    std::string Caption;
    QMessageBox::Icon Icon;
    QMessageBox::StandardButtons Buttons;
  } cases[] = {
      {"old log file", [] { AskRestartLogFile(); }, "Warning", QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
      {"error", [] { ErrorWin("Port is busy"); }, "Error", QMessageBox::Critical, QMessageBox::Ok},
      {"error with the warning caption", [] { ErrorWinId(893, STR_CAPTION_WARNING); }, "Warning",
       QMessageBox::Critical, QMessageBox::Ok},
      {"warning question",
       [] { YesNoDialogId(845, STR_CAPTION_WARNING, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2); },
       "Warning", QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No},
      {"warning", [] { YesNoDialog("Saved.", STR_CAPTION_WARNING, MB_OK | MB_ICONWARNING); },
       "Warning", QMessageBox::Warning, QMessageBox::Ok},
      {"question without an icon flag",
       [] { YesNoDialog("Go on?", STR_CAPTION_WARNING, MB_OKCANCEL | MB_DEFBUTTON2); }, "Warning",
       QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel},
  };
  for (const auto& c : cases) {
    // Reset for each row, so a call that opens no message box fails under its own name.
    bool shown = false;
    {
      // The answerer has to exist before c.Show() opens the box; the block ends it before the next
      // row makes its own.
      TModalAnswerer answerer([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) return CloseModal(modal);
        shown = true;
        // These checks are non-fatal, so a mismatch still reaches the click that dismisses the
        // box.
        EXPECT_EQ(box->windowTitle().toStdString(), c.Caption) << c.Name;
        EXPECT_EQ(box->icon(), c.Icon) << c.Name;
        EXPECT_EQ(box->standardButtons(), c.Buttons) << c.Name;
        EXPECT_FALSE(box->iconPixmap().isNull()) << c.Name;
        box->escapeButton()->click();
      });
      c.Show();
    }
    EXPECT_TRUE(shown) << c.Name;
  }
}

}  // namespace
