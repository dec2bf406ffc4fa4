#pragma once
// User-interface services for tests: every message box is recorded and answered from the
// test's script; an unplanned message box fails the test and takes its default button.
// Installed for the lifetime of the object.

#include <deque>
#include <mutex>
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
  // The next file dialog returns this path, or is cancelled when the path is empty.
  void ChooseFile(const std::string& path);
  // The next Escape polls report a key press, once each.
  void PressEscape(int times = 1);

  std::vector<TShown> Shown() const;
  std::vector<TFileDialogRequest> FileDialogs() const;
  std::string StatusText() const;
  std::vector<int> Progress() const;
  int PendingAnswers() const;

  int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
  bool FileDialog(TFileDialogRequest& req) override;
  void SetStatusText(const std::string& text) override;
  void SetProgress(int percent) override;
  bool PollEscape() override;

 private:
  mutable std::mutex Lock;
  std::deque<int> Answers;
  std::deque<std::string> Files;
  int EscapesPending = 0;
  std::vector<TShown> ShownBoxes;
  std::vector<TFileDialogRequest> Dialogs;
  std::string Status;
  std::vector<int> ProgressValues;
};
