#pragma once
// The communication-error box "Communication Error (<port>)" (149), modeless, while the work
// thread waits on a broken link: what went wrong, what the thread tries, and the time left
// before it gives up. Its Stop makes the work thread give up at once (RsErrStopFlag). Whoever
// shows it (the work monitor through the main frame, a modal machine command) keeps the
// handshake flags; the box only shows and stops.

#include <QDialog>

class CDlgRsError final : public QDialog {
  Q_OBJECT
 public:
  // over: the window it is placed over; the box itself has no parent.
  explicit CDlgRsError(QWidget* over);

  // Esc leaves it open: only Stop gives up, and it goes when the link works again.
  void reject() override {}

  // The link's error and state as the work thread left them (taken under the work lock), and
  // the time left in ms (-1: no limit).
  void Refresh(int remainingMs);

 private:
  void OnStop();
};
