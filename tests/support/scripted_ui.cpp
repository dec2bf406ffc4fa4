#include "support/scripted_ui.h"

#include <gtest/gtest.h>

TScriptedUi::TScriptedUi() { SetUiServices(this); }

TScriptedUi::~TScriptedUi() {
  SetUiServices(nullptr);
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

void TScriptedUi::PressEscape(int times) {
  std::lock_guard g(Lock);
  EscapesPending += times;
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
  return Status;
}

std::vector<int> TScriptedUi::Progress() const {
  std::lock_guard g(Lock);
  return ProgressValues;
}

int TScriptedUi::PendingAnswers() const {
  std::lock_guard g(Lock);
  return static_cast<int>(Answers.size());
}

int TScriptedUi::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  std::lock_guard g(Lock);
  int answer;
  if (Answers.empty()) {
    ADD_FAILURE() << "unplanned message box \"" << text << "\" (" << caption << ")";
    answer = DefaultMessageBoxAnswer(flags);
  } else {
    answer = Answers.front();
    Answers.pop_front();
  }
  ShownBoxes.push_back({text, caption, flags, answer});
  return answer;
}

bool TScriptedUi::FileDialog(TFileDialogRequest& req) {
  std::lock_guard g(Lock);
  Dialogs.push_back(req);
  if (Files.empty()) {
    ADD_FAILURE() << "unplanned file dialog \"" << req.Title << "\"";
    return false;
  }
  std::string path = Files.front();
  Files.pop_front();
  if (path.empty()) return false;
  req.FileName = path;
  return true;
}

void TScriptedUi::SetStatusText(const std::string& text) {
  std::lock_guard g(Lock);
  Status = text;
}

void TScriptedUi::SetProgress(int percent) {
  std::lock_guard g(Lock);
  ProgressValues.push_back(percent);
}

bool TScriptedUi::PollEscape() {
  std::lock_guard g(Lock);
  if (EscapesPending == 0) return false;
  --EscapesPending;
  return true;
}
