#pragma once
// Keeps the desktop from starting its screen saver while the program runs, and gets notice
// before the system sleeps, through the desktop's D-Bus services: the session's screen-saver
// service and the login manager. Every part is optional: without a bus or a service the program
// runs as before. The screen-saver inhibition ends at Release, or when the process ends.

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <cstdint>

class CPowerInhibitor final : public QObject {
  Q_OBJECT
 public:
  // session: the bus of the desktop's screen saver; system: the login manager's.
  CPowerInhibitor(QDBusConnection session, QDBusConnection system, QObject* parent = nullptr);
  ~CPowerInhibitor() override;

  // Lets the screen saver start again and gives up the notice before sleep.
  void Release();
  bool IsScreenSaverInhibited() const { return Cookie != 0; }

 signals:
  // The system is about to sleep: running work is to be asked to pause. The system goes on
  // without waiting for the pause.
  void SleepRequested();

 private slots:
  void PrepareForSleep(bool start);

 private:
  void TakeSleepDelay();

  QDBusConnection Session;
  QDBusConnection System;
  uint32_t Cookie = 0;
  // The login manager waits for this descriptor to close (for a few seconds at most) before
  // the system sleeps.
  QDBusUnixFileDescriptor SleepDelay;
  bool SleepWatched = false;
};
