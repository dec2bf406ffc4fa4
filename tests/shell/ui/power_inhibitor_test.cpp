#include "shell/ui/power_inhibitor.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <atomic>
#include <mutex>
#include <vector>

namespace {

// A connection to no bus at all.
QDBusConnection NoBus() { return QDBusConnection(QString()); }

// A private message bus for one test, so no desktop is needed or disturbed.
class TPrivateBus {
 public:
  TPrivateBus() {
    if (QStandardPaths::findExecutable("dbus-daemon").isEmpty()) return;
    Daemon.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address"});
    if (!Daemon.waitForStarted(5000) || !Daemon.waitForReadyRead(5000)) return;
    Address = QString::fromUtf8(Daemon.readLine()).trimmed();
  }
  // Qt keeps a named connection for the process's life; those to this bus go with it, or the next
  // test asking for the same name would get a connection to a daemon no longer running.
  ~TPrivateBus() {
    for (const QString& name : Names) QDBusConnection::disconnectFromBus(name);
    Daemon.kill();
    Daemon.waitForFinished(5000);
  }
  bool IsUp() const { return !Address.isEmpty(); }
  QDBusConnection Connect(const QString& name) {
    Names.push_back(name);
    return QDBusConnection::connectToBus(Address, name);
  }

 private:
  QProcess Daemon;
  QString Address;
  std::vector<QString> Names;
};

// A service object that answers from a thread of its own, as a real service answers from its
// own process, and notes the calls it got.
class TFakeService final : public QDBusVirtualObject {
 public:
  using THandler = std::function<QDBusMessage(const QDBusMessage& call)>;
  explicit TFakeService(THandler handler) : Handler(std::move(handler)) {}

  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    {
      std::lock_guard lock(Lock);
      Calls.push_back(message.member());
    }
    QDBusConnection(connection).send(Handler(message));
    return true;
  }
  std::vector<QString> CallsMade() const {
    std::lock_guard lock(Lock);
    return Calls;
  }

 private:
  THandler Handler;
  mutable std::mutex Lock;
  std::vector<QString> Calls;
};

class PowerInhibitor : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Bus.IsUp()) GTEST_SKIP() << "no dbus-daemon to run a private bus";
    ServiceThread.start();
  }
  void TearDown() override {
    ServiceThread.quit();
    ServiceThread.wait();
  }
  // A service under its name and object path, on a connection of its own. It outlives the
  // test body and its thread.
  TFakeService& Offer(TFakeService::THandler handler, const QString& name, const QString& path,
                      const QString& connection) {
    Services.push_back(std::make_unique<TFakeService>(std::move(handler)));
    TFakeService& service = *Services.back();
    service.moveToThread(&ServiceThread);
    QDBusConnection c = Bus.Connect(connection);
    EXPECT_TRUE(c.registerVirtualObject(path, &service));
    EXPECT_TRUE(c.registerService(name));
    return service;
  }

  TPrivateBus Bus;
  std::vector<std::unique_ptr<TFakeService>> Services;
  QThread ServiceThread;
};

}  // namespace

TEST_F(PowerInhibitor, TheScreenSaverIsHeldOffUntilRelease) {
  std::vector<uint> released;
  TFakeService& saver = Offer(
      [&](const QDBusMessage& call) {
        if (call.member() == "Inhibit") return call.createReply(QVariant::fromValue(uint(42)));
        released.push_back(call.arguments().value(0).toUInt());
        return call.createReply();
      },
      "org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "saver");
  {
    CPowerInhibitor inhibitor(Bus.Connect("app"), NoBus());
    EXPECT_TRUE(inhibitor.IsScreenSaverInhibited());
    inhibitor.Release();
    EXPECT_FALSE(inhibitor.IsScreenSaverInhibited());
    inhibitor.Release();
  }
  EXPECT_EQ(saver.CallsMade(), (std::vector<QString>{"Inhibit", "UnInhibit"}));
  EXPECT_EQ(released, std::vector<uint>{42});
}

TEST_F(PowerInhibitor, SleepAsksForThePauseAndIsNeverHeldUp) {
  // Each delay is the write end of a pipe: its read end sees the end of the file once the
  // program gives the delay back.
  std::mutex lock;
  std::vector<int> readEnds;
  auto delay = [&](const QDBusMessage& call) {
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0)
      return call.createErrorReply(QDBusError::Failed, "pipe");
    QDBusMessage reply = call.createReply(QVariant::fromValue(QDBusUnixFileDescriptor(fds[1])));
    ::close(fds[1]);
    std::lock_guard hold(lock);
    readEnds.push_back(fds[0]);
    return reply;
  };
  auto released = [&](size_t i) {
    std::lock_guard hold(lock);
    char byte;
    return i < readEnds.size() && ::read(readEnds[i], &byte, 1) == 0;
  };
  // The bus may still hold its own copy of a delay it passed on for a moment after the program
  // let go of it: the end of the file is waited for.
  auto releasedSoon = [&](size_t i) {
    for (int n = 0; n < 250 && !released(i); ++n) QTest::qWait(20);
    return released(i);
  };
  TFakeService& login = Offer(delay, "org.freedesktop.login1", "/org/freedesktop/login1", "login");
  CPowerInhibitor inhibitor(NoBus(), Bus.Connect("app-system"));
  EXPECT_FALSE(inhibitor.IsScreenSaverInhibited());
  ASSERT_EQ(login.CallsMade(), std::vector<QString>{"Inhibit"});
  EXPECT_FALSE(released(0));
  QSignalSpy sleep(&inhibitor, &CPowerInhibitor::SleepRequested);

  auto prepare = [&](bool start) {
    QDBusMessage signal = QDBusMessage::createSignal(
        "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep");
    signal << start;
    Bus.Connect("login").send(signal);
  };
  prepare(true);
  ASSERT_TRUE(sleep.wait(3000));
  EXPECT_TRUE(releasedSoon(0));
  // Waking up takes a new delay for the next time.
  prepare(false);
  for (int i = 0; i < 100 && login.CallsMade().size() < 2; ++i) QTest::qWait(20);
  EXPECT_EQ(login.CallsMade(), (std::vector<QString>{"Inhibit", "Inhibit"}));
  EXPECT_FALSE(released(1));
  inhibitor.Release();
  EXPECT_TRUE(releasedSoon(1));
  EXPECT_EQ(sleep.count(), 1);
  for (int fd : readEnds) ::close(fd);
}

TEST(PowerInhibitorWithoutBus, NothingIsHeldAndNothingWaits) {
  CPowerInhibitor inhibitor(NoBus(), NoBus());
  EXPECT_FALSE(inhibitor.IsScreenSaverInhibited());
  inhibitor.Release();
}
