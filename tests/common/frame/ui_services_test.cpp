/*
 * Checks the one route, Ui(), by which questions, file dialogs, Escape polls and status texts
 * reach the user, and what answers when nothing is installed. A TScriptedUi installs itself when
 * it is made: a test queues answers on it, calls through Ui() and reads back what was recorded.
 * The last tests fix the lifetimes, with inner services giving way to outer ones and destroyed
 * ones staying out.
 */
#include "common/frame/ui_services.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/scripted_ui.h"

TEST(UiServices, DefaultAnswerIsTheDefaultButton) {
  // The default button is counted by its position in the box, so the second one is Cancel, No or
  // Retry depending on the type. The icon bits must not disturb the answer.
  struct {
    unsigned flags;
    int answer;
  } cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO, IDYES},
      {MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
      {MB_RETRYCANCEL, IDRETRY},
  };
  for (auto& c : cases) EXPECT_EQ(DefaultMessageBoxAnswer(c.flags), c.answer) << c.flags;
}

TEST(UiServices, WithoutServicesQuestionsTakeTheirDefault) {
  EXPECT_EQ(Ui().MessageBox("Delete?", "Warning", MB_YESNO | MB_DEFBUTTON2), IDNO);
  TFileDialogRequest req;
  EXPECT_FALSE(Ui().FileDialog(req));
  EXPECT_FALSE(Ui().PollEscape());
}

TEST(UiServices, ScriptedServicesRecordAndAnswer) {
  {
    TScriptedUi ui;
    ui.Answer(IDYES);
    ui.ChooseFile("/tmp/a.bmp");
    ui.PressEscape();
    EXPECT_EQ(Ui().MessageBox("Go on?", "Warning", MB_YESNO | MB_DEFBUTTON2), IDYES);
    TFileDialogRequest req;
    req.Title = "Open";
    ASSERT_TRUE(Ui().FileDialog(req));
    EXPECT_EQ(req.FileName, "/tmp/a.bmp");
    EXPECT_TRUE(Ui().PollEscape());
    // One press is used up by one poll.
    EXPECT_FALSE(Ui().PollEscape());
    Ui().SetStatusText("Ready");
    Ui().SetProgress(50);
    Ui().SetProgress(-1);

    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].Text, "Go on?");
    EXPECT_EQ(ui.Shown()[0].Answer, IDYES);
    EXPECT_EQ(ui.StatusText(), "Ready");
    EXPECT_EQ(ui.Progress(), (std::vector<int>{50, -1}));
  }
  // Leaving the scope puts the quiet default back.
  EXPECT_EQ(Ui().MessageBox("x", "y", MB_OKCANCEL), IDOK);
}

TEST(UiServices, ScriptedEscapeComesAtThePollChosen) {
  TScriptedUi ui;
  EXPECT_FALSE(Ui().PollEscape());
  // The count starts at this call, not at the first poll: one poll has gone by, so the Escape
  // comes at the fourth of the five in all.
  ui.PressEscapeAtPoll(3);  // the third poll from now
  EXPECT_FALSE(Ui().PollEscape());
  EXPECT_FALSE(Ui().PollEscape());
  EXPECT_TRUE(Ui().PollEscape());
  EXPECT_FALSE(Ui().PollEscape());
  EXPECT_EQ(ui.Polls(), 5);
  Ui().SetStatusText("Working");
  Ui().SetStatusText("Ready");
  EXPECT_EQ(ui.StatusTexts(), (std::vector<std::string>{"Working", "Ready"}));
}

TEST(UiServices, InnerScriptedServicesGiveBackTheOuterOnes) {
  TScriptedUi outer;
  {
    TScriptedUi inner;
    EXPECT_EQ(&Ui(), &inner);
  }
  EXPECT_EQ(&Ui(), &outer);
}

// Services whose window went are never answered again: a test putting back the services it
// replaced after the window that installed them closed leaves the quiet default in place.
TEST(UiServices, ServicesThatAreGoneAreNeverInstalledAgain) {
  auto window = std::make_unique<TScriptedUi>();
  // Kept for comparing and for handing to SetUiServices; the test never reads through it once the
  // object is gone.
  IUiServices* gone = window.get();
  {
    TScriptedUi test;  // replaces the window's services and puts them back at its end
    // The window's services end while the inner ones still remember them as the ones to put back,
    // so the end of this scope must not install a dangling pointer.
    window.reset();
  }
  EXPECT_NE(&Ui(), gone);
  SetUiServices(gone);
  EXPECT_NE(&Ui(), gone);
  EXPECT_EQ(Ui().MessageBox("q", "", MB_YESNO), IDYES);

  auto current = std::make_unique<TScriptedUi>();
  IUiServices* installed = current.get();
  // The new object may get the address of the one destroyed above, and must be installed all the
  // same.
  ASSERT_EQ(&Ui(), installed);
  current.reset();
  EXPECT_NE(&Ui(), installed) << "services that end uninstall themselves";
}
