#include "shell/ui/session_end.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <array>

namespace {

// Ctrl-C in the terminal that started the program ends it as the session's end does.
constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};

// The pipe from the handler to the user-interface thread: one end each. One set of handlers
// per process.
int gSignalFds[2] = {-1, -1};
struct sigaction gOldActions[kSignals.size()];

void OnSignal(int sig) {
  const char byte = static_cast<char>(sig);
  // A full pipe already holds a report that has not been read: nothing is lost.
  [[maybe_unused]] ssize_t n = ::write(gSignalFds[0], &byte, 1);
}

}  // namespace

CSessionEnd::CSessionEnd(QObject* parent) : QObject(parent) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, gSignalFds) != 0) {
    gSignalFds[0] = gSignalFds[1] = -1;
  } else {
    Notifier = std::make_unique<QSocketNotifier>(gSignalFds[1], QSocketNotifier::Read);
    connect(Notifier.get(), &QSocketNotifier::activated, this, &CSessionEnd::ReadSignals);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
      struct sigaction action {};
      action.sa_handler = OnSignal;
      sigemptyset(&action.sa_mask);
      action.sa_flags = SA_RESTART;
      sigaction(kSignals[i], &action, &gOldActions[i]);
    }
  }
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::commitDataRequest, this, &CSessionEnd::CommitData);
  }
}

CSessionEnd::~CSessionEnd() {
  if (gSignalFds[0] < 0) return;
  for (std::size_t i = 0; i < kSignals.size(); ++i)
    sigaction(kSignals[i], &gOldActions[i], nullptr);
  Notifier.reset();
  ::close(gSignalFds[0]);
  ::close(gSignalFds[1]);
  gSignalFds[0] = gSignalFds[1] = -1;
}

void CSessionEnd::ReadSignals() {
  char bytes[16];
  ssize_t n;
  while ((n = ::read(gSignalFds[1], bytes, sizeof bytes)) > 0) {
    for (ssize_t i = 0; i < n; ++i) emit EndRequested();
  }
}

void CSessionEnd::CommitData(QSessionManager&) { emit EndRequested(); }
