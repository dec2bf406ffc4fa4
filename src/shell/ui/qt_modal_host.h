#pragma once
// The main window's side of a machine command run modally (DoModalMCmd): the wait cursor, the
// communication-error box with its countdown and the remote-keypad message, the same boxes that
// running work shows through the work monitor, and the tool panels refreshed afterwards.
//
// While the command runs the window keeps working (it repaints, its timers tick) in short
// event loops of its own between the loop's looks at the worker's flags, but the user's input
// starts nothing: while the error box is up, the box alone takes input and Esc gives up;
// otherwise input waits and is delivered once the command has ended.

#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

#include "link/modal/modal_mcmd.h"

class QEvent;

class CQtModalMCmdHost final : public QObject, public IModalMCmdHost {
  Q_OBJECT
 public:
  CQtModalMCmdHost();
  ~CQtModalMCmdHost() override;

  void BeginWait() override;
  void EndWait() override;
  void ShowRsErrorDlg(int remainingMs) override;
  void CloseRsErrorDlg() override;
  bool TakeEscape() override;
  void UpdateEscRemoteDlg() override;
  void Pump(uint32_t ms) override;
  void ShowWorkError(int exitCode, int hubErr, int detail) override;
  void UpdateToolDlgs() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetCursorShown(bool on);
  // The event went to the communication-error box or to one of its controls.
  bool IsForRsErrorBox(QObject* watched) const;

  bool Waiting = false;
  bool CursorShown = false;
  bool RsErrorBoxUp = false;
  bool EscPressed = false;
  // Event-loop level of the pump in progress, -1 when none: a window opened meanwhile runs a
  // loop of its own and keeps its input.
  int PumpLoopLevel = -1;
  // Input that came while no box was up, posted again to its receivers when the command ends.
  struct TKeptEvent {
    QPointer<QObject> Receiver;
    std::unique_ptr<QEvent> Event;
  };
  std::vector<TKeptEvent> Kept;
};
