#pragma once
// One running copy per version and configuration. The first copy holds a lock file in the data
// folder and listens on a local socket, both named from its window title ("Vorblen 12.2A (3)");
// a later copy with the same title finds the lock taken, asks the first copy through the socket
// to show itself, and ends. Copies of other configurations or versions have other titles and
// run side by side.

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>
#include <string>

class QLocalServer;

class CInstanceGuard final : public QObject {
  Q_OBJECT
 public:
  // title: the window title with the configuration number; folder: the data folder, ending
  // in '/'.
  CInstanceGuard(const std::string& title, const std::string& folder);
  ~CInstanceGuard() override;

  // True when this is the first copy: it now holds the lock and listens for later copies.
  // False when another copy holds the lock: that copy has been asked to show itself.
  bool Acquire();

  QString LockPath() const { return Lock.fileName(); }
  // The local socket's name: the title and a digest of the lock file's path, so that users
  // and data folders never share a socket.
  QString ServerName() const { return Server; }

 signals:
  // A later copy asked this one to come to the front.
  void ShowRequested();

 private:
  void Listen();
  void AskFirstCopyToShow() const;

  QLockFile Lock;
  QString Server;
  std::unique_ptr<QLocalServer> Listener;
};
