#include "shell/ui/instance_guard.h"

#include <signal.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSysInfo>
#include <cerrno>

namespace {

const QByteArray kShowRequest = "show\n";
// "open " and the path's bytes in hex: a path may hold any byte but '\0', a new line too.
const QByteArray kOpenRequest = "open ";
// A request is a line far shorter than this; a peer that sends more without one is cut off.
constexpr qint64 kMaxRequestBytes = 16 * 1024;
constexpr int kSocketWaitMs = 1000;

QString ServerNameFor(const QString& title, const QString& lockPath) {
  QByteArray digest = QCryptographicHash::hash(lockPath.toUtf8(), QCryptographicHash::Sha1);
  return title + " " + QString::fromLatin1(digest.toHex().left(16));
}

// A copy writes its lock file right after making it: one that names no process is taken for
// one being made until it is this old.
constexpr qint64 kUnfinishedLockMs = 2000;

bool IsProcessRunning(qint64 pid) {
  return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

QString LockName(const std::string& folder, const std::string& title) {
  return QString::fromStdString(folder + title + ".lock");
}

QString FallbackFolder(const std::string& chosen) {
  if (!chosen.empty()) return QString::fromStdString(chosen);
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) return runtime + "/";
  return QDir::tempPath() + "/";
}

}  // namespace

int CInstanceGuard::CountOtherCopies(const std::string& folder, const std::string& titlePrefix) {
  const QDir dir(QString::fromStdString(folder));
  const QStringList names =
      dir.entryList({QString::fromStdString(titlePrefix) + "*.lock"}, QDir::Files | QDir::Hidden);
  const qint64 self = QCoreApplication::applicationPid();
  int count = 0;
  for (const QString& name : names) {
    QLockFile lock(dir.filePath(name));
    qint64 pid = 0;
    QString host, app;
    if (!lock.getLockInfo(&pid, &host, &app)) continue;
    const bool here = host.isEmpty() || host == QSysInfo::machineHostName();
    if (here && pid != self && IsProcessRunning(pid)) ++count;
  }
  return count;
}

CInstanceGuard::CInstanceGuard(const std::string& title, const std::string& folder,
                               const std::string& fallbackFolder)
    : Lock(LockName(folder, title)),
      Server(ServerNameFor(QString::fromStdString(title), LockName(folder, title))),
      Fallback(FallbackFolder(fallbackFolder) + Server + ".lock") {
  // The first copy may run for days: its lock never goes stale by age, only when the process
  // that holds it is gone.
  Lock.setStaleLockTime(0);
  Fallback.setStaleLockTime(0);
}

CInstanceGuard::~CInstanceGuard() = default;

CInstanceGuard::TLockTry CInstanceGuard::TryLock(QLockFile& lock) {
  if (lock.tryLock(0)) return TLockTry::Taken;
  if (lock.error() != QLockFile::LockFailedError) return TLockTry::Failed;
  qint64 pid = 0;
  QString host, app;
  if (lock.getLockInfo(&pid, &host, &app)) {
    // A copy on another machine sharing the folder, or a live one here.
    if ((!host.isEmpty() && host != QSysInfo::machineHostName()) || IsProcessRunning(pid))
      return TLockTry::HeldByAnother;
    // A dead copy's lock that the lock file could not remove itself (a read-only folder).
  } else {
    // A lock file that names no process is no live copy's, unless a copy is writing it now.
    const QDateTime changed = QFileInfo(lock.fileName()).lastModified();
    if (changed.isValid() && changed.msecsTo(QDateTime::currentDateTime()) < kUnfinishedLockMs)
      return TLockTry::HeldByAnother;
  }
  if (!lock.removeStaleLockFile()) return TLockTry::Failed;
  if (lock.tryLock(0)) return TLockTry::Taken;
  return lock.error() == QLockFile::LockFailedError ? TLockTry::HeldByAnother : TLockTry::Failed;
}

bool CInstanceGuard::Acquire(const std::string& document) {
  bool taken = false;
  for (QLockFile* lock : {&Lock, &Fallback}) {
    const TLockTry result = TryLock(*lock);
    if (result == TLockTry::HeldByAnother) {
      Lock.unlock();
      Fallback.unlock();
      AskFirstCopyToShow(document);
      return false;
    }
    taken = taken || result == TLockTry::Taken;
  }
  // No lock could be made anywhere: a first copy that answers is still the first copy.
  if (!taken && AskFirstCopyToShow(document)) return false;
  Listen();
  return true;
}

void CInstanceGuard::Listen() {
  Listener = std::make_unique<QLocalServer>();
  Listener->setSocketOptions(QLocalServer::UserAccessOption);
  // A socket left behind by a copy that crashed is ours now: the lock says so.
  QLocalServer::removeServer(Server);
  if (!Listener->listen(Server)) return;
  connect(Listener.get(), &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = Listener->nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadRequests(*socket); });
      ReadRequests(*socket);
    }
  });
}

void CInstanceGuard::ReadRequests(QLocalSocket& socket) {
  while (socket.canReadLine()) {
    const QByteArray line = socket.readLine(kMaxRequestBytes);
    if (line == kShowRequest) {
      emit ShowRequested();
    } else if (line.startsWith(kOpenRequest) && line.endsWith('\n')) {
      const QByteArray hex = line.mid(kOpenRequest.size()).chopped(1);
      const QByteArray path = QByteArray::fromHex(hex);
      // Only a whole, even run of hex digits naming a path without '\0' is a request.
      if (!path.isEmpty() && path.toHex() == hex.toLower() && !path.contains('\0'))
        emit OpenRequested(path.toStdString());
    }
  }
  if (socket.bytesAvailable() > kMaxRequestBytes) socket.abort();
}

bool CInstanceGuard::AskFirstCopyToShow(const std::string& document) const {
  QLocalSocket socket;
  socket.connectToServer(Server);
  if (!socket.waitForConnected(kSocketWaitMs)) return false;
  if (!document.empty())
    socket.write(kOpenRequest + QByteArray::fromStdString(document).toHex() + '\n');
  socket.write(kShowRequest);
  socket.waitForBytesWritten(kSocketWaitMs);
  socket.disconnectFromServer();
  return true;
}
