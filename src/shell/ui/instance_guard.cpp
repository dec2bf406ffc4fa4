#include "shell/ui/instance_guard.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

namespace {

const QByteArray kShowRequest = "show\n";
constexpr int kSocketWaitMs = 1000;

QString ServerNameFor(const QString& title, const QString& lockPath) {
  QByteArray digest = QCryptographicHash::hash(lockPath.toUtf8(), QCryptographicHash::Sha1);
  return title + " " + QString::fromLatin1(digest.toHex().left(16));
}

}  // namespace

CInstanceGuard::CInstanceGuard(const std::string& title, const std::string& folder)
    : Lock(QString::fromStdString(folder + title + ".lock")) {
  // The first copy may run for days: its lock never goes stale by age, only when the process
  // that holds it is gone.
  Lock.setStaleLockTime(0);
  Server = ServerNameFor(QString::fromStdString(title), Lock.fileName());
}

CInstanceGuard::~CInstanceGuard() = default;

bool CInstanceGuard::Acquire() {
  if (!Lock.tryLock(0)) {
    AskFirstCopyToShow();
    return false;
  }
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
      auto readRequests = [this, socket] {
        while (socket->canReadLine()) {
          if (socket->readLine() == kShowRequest) emit ShowRequested();
        }
      };
      connect(socket, &QLocalSocket::readyRead, this, readRequests);
      readRequests();
    }
  });
}

void CInstanceGuard::AskFirstCopyToShow() const {
  QLocalSocket socket;
  socket.connectToServer(Server);
  if (!socket.waitForConnected(kSocketWaitMs)) return;
  socket.write(kShowRequest);
  socket.waitForBytesWritten(kSocketWaitMs);
  socket.disconnectFromServer();
}
