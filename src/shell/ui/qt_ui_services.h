#pragma once
// The user-interface services of the running program: Qt message boxes and file dialogs, the
// main window's status text and progress bar, and the Escape poll of long operations.

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <memory>
#include <vector>

#include "common/frame/ui_services.h"

class QLabel;
class QProgressBar;
class QWidget;

class CQtUiServices final : public QObject, public IUiServices {
  Q_OBJECT
 public:
  // frame: the owner of dialogs; statusPane: pane 0 of the status bar; progress: the status
  // bar's progress bar, hidden while no operation runs.
  CQtUiServices(QWidget* frame, QLabel* statusPane, QProgressBar* progress);

  // Only the user-interface thread shows dialogs; on any other thread a message box answers
  // its default button and a file dialog is cancelled, without a window. A message box shows
  // the icon its flags ask for; without one, a question's icon when it offers a choice of
  // answers, else the information icon.
  int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
  bool FileDialog(TFileDialogRequest& req) override;
  // Safe from any thread: the change is carried out on the user-interface thread.
  void SetStatusText(const std::string& text) override;
  void SetProgress(int percent) override;
  // Called from a long operation on the user-interface thread: looks at the input that arrived
  // since the last poll and reports whether Escape was among it. Other keys and mouse clicks
  // stay queued for their windows, in their order, until the operation returns to the event
  // loop, so no command starts in the middle of the operation and no keystroke is lost. An
  // Escape pressed while nothing polls belongs to the window that gets it and is never
  // reported later.
  bool PollEscape() override;
  // The warning dialogs over the main window; on another thread the default button answers
  // and the switch stays.
  int SwitchableWarning(const std::string& text, int* showSwitch) override;
  int ChangeOptionsWarning(const TChangeOptionsWarning& warning) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* Frame;
  QLabel* StatusPane;
  QProgressBar* Progress;
  // Event-loop level of the poll in progress, -1 when none: a dialog opened during the poll
  // runs a loop of its own and keeps its input.
  int PollLoopLevel = -1;
  std::atomic<bool> EscapePressed{false};
  // Input held back during a poll, posted again to its receivers when the poll ends.
  struct THeldEvent {
    QPointer<QObject> Receiver;
    std::unique_ptr<QEvent> Event;
  };
  std::vector<THeldEvent> Held;
};
