/*
 * Holds off the screen saver over the session bus and delays sleep over the system bus, from
 * construction until Release. When sleep is announced, it emits SleepRequested, then gives up the
 * delay, and it asks for a new one after waking. The two buses are handled apart, so a missing one
 * leaves the other's part working.
 */
#include "shell/ui/power_inhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>

namespace {

// The calls block the calling thread, each for at most this long.
constexpr int kCallTimeoutMs = 2000;
const QString kAppName = "Vorblen";

const QString kSaverService = "org.freedesktop.ScreenSaver";
const QString kSaverPath = "/org/freedesktop/ScreenSaver";
const QString kLoginService = "org.freedesktop.login1";
const QString kLoginPath = "/org/freedesktop/login1";
const QString kLoginManager = "org.freedesktop.login1.Manager";

QDBusMessage Call(QDBusConnection& bus, const QDBusMessage& message) {
  return bus.call(message, QDBus::Block, kCallTimeoutMs);
}

}  // namespace

CPowerInhibitor::CPowerInhibitor(QDBusConnection session, QDBusConnection system, QObject* parent)
    : QObject(parent), Session(std::move(session)), System(std::move(system)) {
  if (Session.isConnected()) {
    QDBusMessage inhibit =
        QDBusMessage::createMethodCall(kSaverService, kSaverPath, kSaverService, "Inhibit");
    inhibit << kAppName << QString("A machine job may be running");
    QDBusReply<uint32_t> cookie = Call(Session, inhibit);
    // The cookie identifies this inhibition to UnInhibit; 0 stands for none, and Release then
    // skips that call.
    if (cookie.isValid()) Cookie = cookie.value();
  }
  if (System.isConnected()) {
    SleepWatched = System.connect(kLoginService, kLoginPath, kLoginManager, "PrepareForSleep", this,
                                  SLOT(PrepareForSleep(bool)));
    if (SleepWatched) TakeSleepDelay();
  }
}

CPowerInhibitor::~CPowerInhibitor() { Release(); }

// A second call, as when the destructor follows an explicit one, finds the cookie 0 and the watch
// off and sends nothing more.
void CPowerInhibitor::Release() {
  if (Cookie != 0) {
    QDBusMessage uninhibit =
        QDBusMessage::createMethodCall(kSaverService, kSaverPath, kSaverService, "UnInhibit");
    uninhibit << Cookie;
    Call(Session, uninhibit);
    Cookie = 0;
  }
  if (SleepWatched) {
    System.disconnect(kLoginService, kLoginPath, kLoginManager, "PrepareForSleep", this,
                      SLOT(PrepareForSleep(bool)));
    SleepWatched = false;
  }
  // Dropping the descriptor closes it, which is how logind learns that the delay is over.
  SleepDelay = QDBusUnixFileDescriptor();
}

void CPowerInhibitor::TakeSleepDelay() {
  QDBusMessage inhibit =
      QDBusMessage::createMethodCall(kLoginService, kLoginPath, kLoginManager, "Inhibit");
  inhibit << QString("sleep") << kAppName << QString("Pause running machine work")
          << QString("delay");
  QDBusReply<QDBusUnixFileDescriptor> fd = Call(System, inhibit);
  if (fd.isValid()) SleepDelay = fd.value();
}

void CPowerInhibitor::PrepareForSleep(bool start) {
  if (start) {
    emit SleepRequested();
    // The pause has been asked for; sleep is never refused.
    SleepDelay = QDBusUnixFileDescriptor();
  } else {
    TakeSleepDelay();
  }
}
