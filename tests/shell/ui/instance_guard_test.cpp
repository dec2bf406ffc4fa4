#include "shell/ui/instance_guard.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <fstream>

namespace {

class InstanceGuard : public ::testing::Test {
 protected:
  std::string Folder() const { return Dir.path().toStdString() + "/"; }
  QTemporaryDir Dir;
};

}  // namespace

TEST_F(InstanceGuard, ASecondCopyIsRefusedAndAsksTheFirstToShowItself) {
  CInstanceGuard first("Vorblen 12.2A (3)", Folder());
  ASSERT_TRUE(first.Acquire());
  QSignalSpy shown(&first, &CInstanceGuard::ShowRequested);

  CInstanceGuard second("Vorblen 12.2A (3)", Folder());
  EXPECT_FALSE(second.Acquire());
  EXPECT_TRUE(shown.wait(3000));
  EXPECT_EQ(shown.count(), 1);
}

TEST_F(InstanceGuard, OtherConfigurationsAndVersionsRunSideBySide) {
  CInstanceGuard one("Vorblen 12.2A (1)", Folder());
  CInstanceGuard two("Vorblen 12.2A (2)", Folder());
  CInstanceGuard other("Vorblen 12.3A (1)", Folder());
  EXPECT_TRUE(one.Acquire());
  EXPECT_TRUE(two.Acquire());
  EXPECT_TRUE(other.Acquire());
  EXPECT_NE(one.ServerName(), two.ServerName());
}

TEST_F(InstanceGuard, TheSameTitleInAnotherDataFolderIsAnotherCopy) {
  QTemporaryDir otherDir;
  CInstanceGuard here("Vorblen 12.2A (1)", Folder());
  CInstanceGuard there("Vorblen 12.2A (1)", otherDir.path().toStdString() + "/");
  EXPECT_TRUE(here.Acquire());
  EXPECT_TRUE(there.Acquire());
  EXPECT_NE(here.ServerName(), there.ServerName());
}

TEST_F(InstanceGuard, ALongRunningFirstCopyKeepsItsLock) {
  CInstanceGuard first("Vorblen 12.2A (1)", Folder());
  ASSERT_TRUE(first.Acquire());
  // A lock file a day old still belongs to a live copy.
  QFile lock(first.LockPath());
  ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
  ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addDays(-1),
                               QFileDevice::FileModificationTime));
  lock.close();
  CInstanceGuard second("Vorblen 12.2A (1)", Folder());
  EXPECT_FALSE(second.Acquire());
}

TEST_F(InstanceGuard, TheLockAndSocketOfACopyThatCrashedAreTakenOver) {
  const std::string title = "Vorblen 12.2A (4)";
  {
    CInstanceGuard probe(title, Folder());
    // A lock file naming a process that no longer runs, as a crash leaves it.
    std::ofstream(probe.LockPath().toStdString()) << "2147480000\nvorblen\n\n";
    // And the socket file of a server that is gone.
    const QString path = QDir::tempPath() + "/" + probe.ServerName();
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<size_t>(native.size()), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, native.constData(), static_cast<size_t>(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(path));
  }
  CInstanceGuard next(title, Folder());
  ASSERT_TRUE(next.Acquire());
  QSignalSpy shown(&next, &CInstanceGuard::ShowRequested);
  CInstanceGuard later(title, Folder());
  EXPECT_FALSE(later.Acquire());
  EXPECT_TRUE(shown.wait(3000));
}

TEST_F(InstanceGuard, TheLockIsFreeOnceTheFirstCopyIsGone) {
  {
    CInstanceGuard first("Vorblen 12.2A (1)", Folder());
    ASSERT_TRUE(first.Acquire());
  }
  CInstanceGuard next("Vorblen 12.2A (1)", Folder());
  EXPECT_TRUE(next.Acquire());
}

TEST_F(InstanceGuard, OnlyTheShowRequestBringsTheFirstCopyForward) {
  CInstanceGuard first("Vorblen 12.2A (1)", Folder());
  ASSERT_TRUE(first.Acquire());
  QSignalSpy shown(&first, &CInstanceGuard::ShowRequested);
  QLocalSocket socket;
  socket.connectToServer(first.ServerName());
  ASSERT_TRUE(socket.waitForConnected(1000));
  socket.write("hello\nshow\n");
  socket.write("sh");
  socket.flush();
  ASSERT_TRUE(shown.wait(3000));
  QTest::qWait(100);
  EXPECT_EQ(shown.count(), 1);
}

// A data folder where no lock can be made starts the program all the same, and a second copy
// of the same configuration still only brings the first forward.
TEST_F(InstanceGuard, ADataFolderWithoutALockStillKeepsOneCopy) {
  QTemporaryDir fallback;
  std::ofstream(Folder() + "file") << "not a folder";
  const struct {
    const char* what;
    std::string folder;
    std::string fallback;
  } cases[] = {
      {"a folder that does not exist", Folder() + "missing/", fallback.path().toStdString() + "/"},
      {"a file in the folder's place", Folder() + "file/", fallback.path().toStdString() + "/"},
      {"no lock anywhere", Folder() + "missing/", Folder() + "missing-too/"},
  };
  for (const auto& c : cases) {
    CInstanceGuard first("Vorblen 12.2A (1)", c.folder, c.fallback);
    ASSERT_TRUE(first.Acquire()) << c.what;
    QSignalSpy shown(&first, &CInstanceGuard::ShowRequested);
    CInstanceGuard second("Vorblen 12.2A (1)", c.folder, c.fallback);
    EXPECT_FALSE(second.Acquire()) << c.what;
    EXPECT_TRUE(shown.wait(3000)) << c.what;
    CInstanceGuard other("Vorblen 12.2A (2)", c.folder, c.fallback);
    EXPECT_TRUE(other.Acquire()) << c.what;
  }
}

TEST_F(InstanceGuard, BothLocksAreHeldAndEitherOneRefusesASecondCopy) {
  QTemporaryDir fallback;
  const std::string second = fallback.path().toStdString() + "/";
  {
    CInstanceGuard first("Vorblen 12.2A (1)", Folder(), second);
    ASSERT_TRUE(first.Acquire());
    EXPECT_TRUE(QFile::exists(first.LockPath()));
    EXPECT_TRUE(QFile::exists(first.FallbackLockPath()));
    // A copy that can make no lock in the data folder still finds the other one taken.
    CInstanceGuard later("Vorblen 12.2A (1)", Folder(), second);
    ASSERT_TRUE(QFile::remove(first.LockPath()));
    EXPECT_FALSE(later.Acquire());
  }
  CInstanceGuard probe("Vorblen 12.2A (1)", Folder(), second);
  EXPECT_FALSE(QFile::exists(probe.FallbackLockPath()));
}

TEST_F(InstanceGuard, ALockFileThatNamesNoProcessIsTakenOverOnceItIsOld) {
  for (const char* contents : {"", "garbage\n", "0\n\n\n"}) {
    CInstanceGuard probe("Vorblen 12.2A (5)", Folder());
    const QString path = probe.LockPath();
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(contents);
    }
    // Just written: a copy may be writing it now.
    EXPECT_FALSE(probe.Acquire()) << contents;
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                QFileDevice::FileModificationTime));
    }
    CInstanceGuard next("Vorblen 12.2A (5)", Folder());
    EXPECT_TRUE(next.Acquire()) << contents;
  }
}

// A second copy started with a document hands its path to the first, byte for byte: a path
// may hold a new line or a byte that is no UTF-8.
TEST_F(InstanceGuard, ASecondCopyHandsItsDocumentToTheFirst) {
  CInstanceGuard first("Vorblen 12.2A (2)", Folder());
  ASSERT_TRUE(first.Acquire());
  QSignalSpy opened(&first, &CInstanceGuard::OpenRequested);
  QSignalSpy shown(&first, &CInstanceGuard::ShowRequested);
  const std::string path = "/tmp/caf\xe9\nplate.bmp";

  CInstanceGuard second("Vorblen 12.2A (2)", Folder());
  EXPECT_FALSE(second.Acquire(path));
  ASSERT_TRUE(shown.wait(60000));
  ASSERT_EQ(opened.count(), 1);
  EXPECT_EQ(opened.at(0).at(0).value<std::string>(), path);
}

// What the socket takes for a document is a whole line of hex digits; anything else (another
// user's program could write there too) opens nothing, and an endless line is cut off.
TEST_F(InstanceGuard, OnlyAWellFormedOpenRequestNamesADocument) {
  CInstanceGuard first("Vorblen 12.2A (1)", Folder());
  ASSERT_TRUE(first.Acquire());
  QSignalSpy opened(&first, &CInstanceGuard::OpenRequested);
  QSignalSpy shown(&first, &CInstanceGuard::ShowRequested);
  QLocalSocket socket;
  socket.connectToServer(first.ServerName());
  ASSERT_TRUE(socket.waitForConnected(60000));
  for (const char* line : {"open \n", "open 2f7\n", "open zz\n", "open 2f00\n", "open2f\n",
                           "OPEN 2f\n", "open 2F746d70\n"})
    socket.write(line);
  socket.write("show\n");
  socket.flush();
  ASSERT_TRUE(shown.wait(60000));
  ASSERT_EQ(opened.count(), 1) << "only the hex of \"/tmp\" names a document";
  EXPECT_EQ(opened.at(0).at(0).value<std::string>(), "/tmp");

  QLocalSocket flood;
  flood.connectToServer(first.ServerName());
  ASSERT_TRUE(flood.waitForConnected(60000));
  QSignalSpy cut(&flood, &QLocalSocket::disconnected);
  flood.write(QByteArray(64 * 1024, 'a'));
  flood.flush();
  EXPECT_TRUE(cut.wait(60000));
}
