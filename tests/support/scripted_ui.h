#pragma once
// User-interface services for tests: every message box is recorded and answered from the
// test's script; an unplanned message box fails the test and takes its default button. Escape
// is reported at the polls the test chose. Installed for the lifetime of the object, which puts
// back the services it replaced.

#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "common/frame/ui_services.h"

class TScriptedUi final : public IUiServices {
 public:
  struct TShown {
    std::string Text;
    std::string Caption;
    unsigned Flags = 0;
    int Answer = 0;
  };

  TScriptedUi();
  ~TScriptedUi() override;
  TScriptedUi(const TScriptedUi&) = delete;
  TScriptedUi& operator=(const TScriptedUi&) = delete;

  // The next message box is answered with this button.
  void Answer(int button);
  // The next file dialog returns this path, or is cancelled when the path is empty. A path the
  // request refuses (RefuseName) shows its warning, which needs an answer, and the dialog takes
  // the next path.
  void ChooseFile(const std::string& path);
  // The next Escape polls report a key press, once each.
  void PressEscape(int times = 1);
  // The n-th Escape poll from now (1: the next one) reports a key press; the ones before do not.
  void PressEscapeAtPoll(int n);
  // The next warning with a "Do not show this message again" box has it ticked before it is
  // answered (the switch becomes 0). Warnings are recorded and answered as message boxes.
  void TickDoNotShowAgain();
  // Called with each message box while it is shown, before it is answered.
  void WhenShown(std::function<void(const TShown&)> watch);

  std::vector<TShown> Shown() const;
  std::vector<TFileDialogRequest> FileDialogs() const;
  // The status text shown last, and every one in order.
  std::string StatusText() const;
  std::vector<std::string> StatusTexts() const;
  std::vector<int> Progress() const;
  int PendingAnswers() const;
  // Escape polls since the services were installed.
  int Polls() const;

  int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
  bool FileDialog(TFileDialogRequest& req) override;
  void SetStatusText(const std::string& text) override;
  void SetProgress(int percent) override;
  bool PollEscape() override;
  int SwitchableWarning(const std::string& text, int* showSwitch) override;
  int ChangeOptionsWarning(const TChangeOptionsWarning& warning) override;
  // The change-options warnings shown, in order.
  std::vector<TChangeOptionsWarning> ChangeOptionsWarnings() const;

 private:
  bool TakeTick();
  IUiServices* const Previous;
  mutable std::mutex Lock;
  std::deque<int> Answers;
  std::deque<std::string> Files;
  int EscapesPending = 0;
  bool TickPending = false;
  std::vector<TChangeOptionsWarning> ChangeWarnings;
  int PollCount = 0;
  std::set<int> EscapePolls;  // numbers of the polls that report Escape
  std::function<void(const TShown&)> Watch;
  std::vector<TShown> ShownBoxes;
  std::vector<TFileDialogRequest> Dialogs;
  std::vector<std::string> Statuses;
  std::vector<int> ProgressValues;
};
