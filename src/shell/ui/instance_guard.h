#pragma once
// One running copy per version and configuration. The first copy holds a lock file in the data
// folder and listens on a local socket, both named from its window title ("Vorblen 12.2A (3)");
// a later copy with the same title finds the lock taken, hands the first copy through the socket
// the document it was asked to open, asks it to show itself, and ends. Copies of other
// configurations or versions have other titles and run side by side.
//
// Only a lock held by a live copy means that another copy runs. A data folder where no lock can
// be made (read-only, missing, a file in its place) does not stop the program: the guard then
// relies on a second lock in the user's runtime folder, named after the first, and with no lock
// anywhere on the socket alone. A lock file that names no process (one left half written by a
// copy that crashed) is taken over once it is a few seconds old.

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
  // in '/'; fallbackFolder: where the second lock goes, ending in '/' (empty: the user's runtime
  // folder, else the system's temporary folder).
  CInstanceGuard(const std::string& title, const std::string& folder,
                 const std::string& fallbackFolder = "");
  ~CInstanceGuard() override;

  // True when this is the first copy: it now holds what locks it can and listens for later
  // copies. False when another copy holds a lock or, with no lock to be had, answers on the
  // socket: that copy has been handed the document (a path, empty for none) and asked to show
  // itself.
  bool Acquire(const std::string& document = "");

  // The other copies of the program running now: the lock files in the folder whose names
  // begin with the prefix (the program's title, so copies of every version and configuration
  // count), held by a live process other than this one.
  static int CountOtherCopies(const std::string& folder, const std::string& titlePrefix);

  // The lock file in the data folder, and the second one.
  QString LockPath() const { return Lock.fileName(); }
  QString FallbackLockPath() const { return Fallback.fileName(); }
  // The local socket's name: the title and a digest of the lock file's path, so that users
  // and data folders never share a socket.
  QString ServerName() const { return Server; }

 signals:
  // A later copy asked this one to come to the front.
  void ShowRequested();
  // A later copy was started with this document: the path's bytes as the system gave them.
  void OpenRequested(const std::string& path);

 private:
  enum class TLockTry { Taken, HeldByAnother, Failed };
  static TLockTry TryLock(QLockFile& lock);
  void Listen();
  // True when a first copy answered.
  bool AskFirstCopyToShow(const std::string& document) const;
  void ReadRequests(class QLocalSocket& socket);

  QLockFile Lock;
  QString Server;
  QLockFile Fallback;
  std::unique_ptr<QLocalServer> Listener;
};
