/*
 * Checks the message boxes: the text, caption and flags shown, the answer returned and the line
 * written to the log. TScriptedUi stands in for the user: answers are queued before the call and
 * the boxes shown are kept in order. TLogSinkRecorder collects the log lines. Texts and captions
 * can come from string ids, so the tests also cover unknown ids and the Russian table. The last
 * test asks whether an existing log file is to be kept.
 */
#include "common/frame/message_boxes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/log/log.h"
#include "common/log/log_sink.h"
#include "common/texts/string_table.h"
#include "support/fake_main_frame.h"
#include "support/log_sink_recorder.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "surface/scan_grid_state.h"

namespace {

class MessageBoxes : public ::testing::Test {
 protected:
  // The language is global, so RussianTexts would otherwise leave later tests with Russian
  // captions.
  void TearDown() override {
    SetStringLanguage(false);
  }
  std::vector<std::string> Logged() const { return Log.UiTexts(); }

  TLogSinkRecorder Log;
  TScriptedUi Ui;
};

const std::string kNotHardDrive =
    "Application started not from hard drive. It is recommend to copy application folder to your "
    "hard drive before use.";

}  // namespace

TEST_F(MessageBoxes, ErrorWinCaptions) {
  // No caption and id 0 both show "Error" and log the text alone. Another id logs its caption
  // before the text, and an unknown id has an empty caption but keeps the colon, hence
  // "ErrorWin(): : Disk gone".
  struct {
    int captionId;  // -1: ErrorWin without a caption
    const char* shownCaption;
    const char* logged;
  } cases[] = {
      {-1, "Error", "ErrorWin(): Disk gone\n"},
      {0, "Error", "ErrorWin(): Disk gone\n"},
      {811, "Warning", "ErrorWin(): Warning: Disk gone\n"},
      {99999, "", "ErrorWin(): : Disk gone\n"},
  };
  for (auto& c : cases) {
    Ui.Answer(IDOK);
    Log.Clear();
    if (c.captionId < 0)
      ErrorWin("Disk gone");
    else
      ErrorWinStr("Disk gone", c.captionId);
    // The list of boxes grows over the loop, as only the log is cleared, so the newest is at the
    // back.
    auto box = Ui.Shown().back();
    EXPECT_EQ(box.Text, "Disk gone");
    EXPECT_EQ(box.Caption, c.shownCaption);
    EXPECT_EQ(box.Flags, MB_ICONERROR | MB_OK);
    EXPECT_EQ(Logged(), std::vector<std::string>{c.logged});
  }
}

TEST_F(MessageBoxes, ErrorWinIdTakesBothTexts) {
  Ui.Answer(IDOK);
  Ui.Answer(IDOK);
  ErrorWinId(893, 811);
  // An unknown text id still shows a box, with an empty text.
  ErrorWinId(99999, 0);
  auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].Text, kNotHardDrive);
  EXPECT_EQ(shown[0].Caption, "Warning");
  EXPECT_EQ(shown[0].Flags, MB_ICONERROR | MB_OK);
  EXPECT_EQ(shown[1].Text, "");
  EXPECT_EQ(shown[1].Caption, "Error");
  EXPECT_EQ(Logged(), (std::vector<std::string>{"ErrorWin(): Warning: " + kNotHardDrive + "\n",
                                               "ErrorWin(): \n"}));
}

TEST_F(MessageBoxes, YesNoDialogLogsTheAnswer) {
  struct {
    int answer;
    const char* name;
  } cases[] = {{IDOK, "ok"}, {IDCANCEL, "cancel"}, {IDYES, "yes"}, {IDNO, "no"}, {IDRETRY, "???"}};
  for (auto& c : cases) {
    Ui.Answer(c.answer);
    Log.Clear();
    EXPECT_EQ(YesNoDialog("Go on?", 811, MB_OKCANCEL), c.answer);
    EXPECT_EQ(Logged(), std::vector<std::string>{"YesNoDialog()=" + std::to_string(c.answer) +
                                                " (" + c.name + "): Warning: Go on?\n"});
  }
  auto box = Ui.Shown().back();
  EXPECT_EQ(box.Caption, "Warning");
  EXPECT_EQ(box.Flags, MB_OKCANCEL);
}

TEST_F(MessageBoxes, YesNoDialogIdWithMissingTexts) {
  Ui.Answer(IDNO);
  EXPECT_EQ(YesNoDialogId(99999, 99998, MB_YESNO), IDNO);
  EXPECT_EQ(Ui.Shown()[0].Text, "");
  EXPECT_EQ(Ui.Shown()[0].Caption, "");
  // 7 is the value of IDNO. Both texts are empty, which leaves just the separators after the
  // answer.
  EXPECT_EQ(Logged(), std::vector<std::string>{"YesNoDialog()=7 (no): : \n"});
}

TEST_F(MessageBoxes, RussianTexts) {
  SetStringLanguage(true);
  Ui.Answer(IDOK);
  ErrorWinId(1054, 0);
  EXPECT_EQ(Ui.Shown()[0].Text, "Устройство не подключено");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Ошибка");
}

TEST(MessageBoxLog, ErrorLogsBeforeAndQuestionsAfterTheBox) {
  TLogSinkRecorder log;
  TScriptedUi ui;
  std::vector<size_t> linesWhenShown;
  // Notes how many lines the log holds at the moment each box appears.
  ui.WhenShown([&](const TScriptedUi::TShown&) { linesWhenShown.push_back(log.Lines().size()); });
  ui.Answer(IDOK);
  ErrorWin("before");
  ui.Answer(IDYES);
  YesNoDialog("after", 811, MB_YESNO);
  // The error's own line is there when its box appears. The question's box still finds one line,
  // because its line holds the answer and is added afterwards, making two.
  EXPECT_EQ(linesWhenShown, (std::vector<size_t>{1, 1}));
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(MessageBoxLog, NothingIsLoggedWhileTheLogIsOff) {
  TLogSinkRecorder log;
  // Must come after the recorder is made, so that its list staying empty shows that nothing was
  // sent. The boxes must still appear and return their answers.
  gLogSink = nullptr;  // the log switched off
  TScriptedUi ui;
  ui.Answer(IDOK);
  ui.Answer(IDYES);
  ErrorWin("quiet");
  EXPECT_EQ(YesNoDialog("quiet?", 811, MB_YESNO), IDYES);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MessageBoxes, AskRestartLogFile) {
  TTempHome home;
  // No log file: no question, a new log.
  EXPECT_FALSE(AskRestartLogFile());
  EXPECT_TRUE(Ui.Shown().empty());

  std::ofstream(WorkLogPath()) << "old log\n";
  ASSERT_TRUE(WorkLogExists());
  struct {
    int answer;
    // Only a clear yes gives up the old log; cancelling keeps it, as no does.
    bool keep;
  } cases[] = {{IDYES, false}, {IDNO, true}, {IDCANCEL, true}};
  for (auto& c : cases) {
    Ui.Answer(c.answer);
    EXPECT_EQ(AskRestartLogFile(), c.keep) << c.answer;
    auto box = Ui.Shown().back();
    EXPECT_EQ(box.Text, LoadStr(600));
    EXPECT_EQ(box.Caption, "Warning");
    EXPECT_EQ(box.Flags, MB_YESNOCANCEL | MB_TOPMOST);
  }
  // Compares just the first 44 characters, which is why the expected text stops inside a word.
  EXPECT_EQ(LoadStr(600).substr(0, 44), "LOG-file already exists from previous sessio");
}
