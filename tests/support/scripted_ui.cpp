/*
 * Stands in for the program's user interface services, giving answers planned by the test and
 * recording what was asked. Planned answers and files are queues used in order; a request that
 * finds its queue empty fails the test, and so does an entry left over at the end. The recorded
 * state is guarded by one lock, getters return copies, and the lock is released before a watch or
 * a base class method is called.
 */
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

#include "common/frame/message_boxes.h"
#include "common/texts/caption_ids.h"

// The services in place are remembered before this object replaces them, so nested objects must go
// in reverse order.
TScriptedUi::TScriptedUi() : Previous(&Ui()) { SetUiServices(this); }

TScriptedUi::~TScriptedUi() {
  SetUiServices(Previous);
  EXPECT_TRUE(Answers.empty()) << Answers.size() << " planned message-box answers were not used";
  EXPECT_TRUE(Files.empty()) << Files.size() << " planned file-dialog answers were not used";
}

void TScriptedUi::Answer(int button) {
  std::lock_guard g(Lock);
  Answers.push_back(button);
}

void TScriptedUi::ChooseFile(const std::string& path) {
  std::lock_guard g(Lock);
  Files.push_back(path);
}

// Presses add up, and each is used by one poll that has no press planned for it by number.
void TScriptedUi::PressEscape(int times) {
  std::lock_guard g(Lock);
  EscapesPending += times;
}

// Counts from the polls made so far: after 5 polls, n = 1 means the sixth. An n below 1 names a
// poll already past and has no effect.
void TScriptedUi::PressEscapeAtPoll(int n) {
  std::lock_guard g(Lock);
  EscapePolls.insert(PollCount + n);
}

void TScriptedUi::WhenShown(std::function<void(const TShown&)> watch) {
  std::lock_guard g(Lock);
  Watch = std::move(watch);
}

std::vector<TScriptedUi::TShown> TScriptedUi::Shown() const {
  std::lock_guard g(Lock);
  return ShownBoxes;
}

std::vector<TFileDialogRequest> TScriptedUi::FileDialogs() const {
  std::lock_guard g(Lock);
  return Dialogs;
}

std::string TScriptedUi::StatusText() const {
  std::lock_guard g(Lock);
  return Statuses.empty() ? std::string() : Statuses.back();
}

std::vector<std::string> TScriptedUi::StatusTexts() const {
  std::lock_guard g(Lock);
  return Statuses;
}

std::vector<int> TScriptedUi::Progress() const {
  std::lock_guard g(Lock);
  return ProgressValues;
}

int TScriptedUi::PendingAnswers() const {
  std::lock_guard g(Lock);
  return static_cast<int>(Answers.size());
}

int TScriptedUi::Polls() const {
  std::lock_guard g(Lock);
  return PollCount;
}

int TScriptedUi::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  TShown box{text, caption, flags, 0};
  std::function<void(const TShown&)> watch;
  {
    std::lock_guard g(Lock);
    if (Answers.empty()) {
      ADD_FAILURE() << "unplanned message box \"" << text << "\" (" << caption << ")";
      // An unplanned box still gets an answer, so the code under test can run on to its end after
      // the failure is noted.
      box.Answer = DefaultMessageBoxAnswer(flags);
    } else {
      box.Answer = Answers.front();
      Answers.pop_front();
    }
    // Recorded before the watch runs, so Shown called from the watch includes this box.
    ShownBoxes.push_back(box);
    watch = Watch;
  }
  // Outside the lock: the watch may ask the services what they recorded.
  if (watch) watch(box);
  return box.Answer;
}

void TScriptedUi::TickDoNotShowAgain() {
  std::lock_guard g(Lock);
  TickPending = true;
}

// Reads and clears the tick in one step, so one tick serves one warning.
bool TScriptedUi::TakeTick() {
  std::lock_guard g(Lock);
  const bool tick = TickPending;
  TickPending = false;
  return tick;
}

int TScriptedUi::SwitchableWarning(const std::string& text, int* showSwitch) {
  // TakeTick stands first in the condition, so the tick is used up even when there is no switch to
  // clear.
  if (TakeTick() && showSwitch) *showSwitch = 0;
  return IUiServices::SwitchableWarning(text, showSwitch);
}

int TScriptedUi::ChangeOptionsWarning(const TChangeOptionsWarning& warning) {
  {
    std::lock_guard g(Lock);
    ChangeWarnings.push_back(warning);
  }
  if (TakeTick() && warning.ShowCheckBox && warning.ShowSwitch) *warning.ShowSwitch = 0;
  return IUiServices::ChangeOptionsWarning(warning);
}

std::vector<TChangeOptionsWarning> TScriptedUi::ChangeOptionsWarnings() const {
  std::lock_guard g(Lock);
  return ChangeWarnings;
}

bool TScriptedUi::FileDialog(TFileDialogRequest& req) {
  {
    std::lock_guard g(Lock);
    // The request is recorded once, as it came in, however many planned files the loop goes
    // through.
    Dialogs.push_back(req);
  }
  for (;;) {
    std::string path;
    {
      std::lock_guard g(Lock);
      if (Files.empty()) {
        ADD_FAILURE() << "unplanned file dialog \"" << req.Title << "\"";
        return false;
      }
      path = Files.front();
      Files.pop_front();
    }
    // An empty planned path acts as Cancel and leaves the request's file name as it was.
    if (path.empty()) return false;
    if (!IsRefusedFileName(req, path)) {
      req.FileName = path;
      return true;
    }
    // A refused name: the dialog warns as the program's own dialog does and stays open for
    // the next chosen file.
    YesNoDialog(req.RefuseText, STR_CAPTION_WARNING, MB_OK | MB_ICONWARNING);
  }
}

void TScriptedUi::SetStatusText(const std::string& text) {
  std::lock_guard g(Lock);
  Statuses.push_back(text);
}

void TScriptedUi::SetProgress(int percent) {
  std::lock_guard g(Lock);
  ProgressValues.push_back(percent);
}

bool TScriptedUi::PollEscape() {
  std::lock_guard g(Lock);
  // Polls are numbered from 1, so the count goes up before the lookup. A press planned for this
  // poll is removed and leaves the pending presses untouched.
  if (EscapePolls.erase(++PollCount) != 0) return true;
  if (EscapesPending == 0) return false;
  --EscapesPending;
  return true;
}
