#pragma once
// The end of the user's session as it reaches a Linux program: SIGTERM, SIGHUP, or the session
// manager asking the program to save its data; and SIGINT, the Ctrl-C of the terminal that
// started it, taken the same way. Each arrival is reported on the user-interface thread through
// EndRequested, also while a modal message box runs its own event loop; the signal handler
// itself only writes a byte to a pipe, which is all a handler may safely do.

#include <QObject>
#include <memory>

class QSessionManager;
class QSocketNotifier;

class CSessionEnd final : public QObject {
  Q_OBJECT
 public:
  explicit CSessionEnd(QObject* parent = nullptr);
  // Restores the signals' earlier handlers.
  ~CSessionEnd() override;
  CSessionEnd(const CSessionEnd&) = delete;
  CSessionEnd& operator=(const CSessionEnd&) = delete;

 signals:
  void EndRequested();

 private:
  void ReadSignals();
  void CommitData(QSessionManager& manager);

  std::unique_ptr<QSocketNotifier> Notifier;
};
