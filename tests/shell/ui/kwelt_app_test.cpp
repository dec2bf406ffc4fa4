#include "shell/ui/kwelt_app.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "shell/command_line.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/instance_guard.h"
#include "shell/ui/main_frame.h"
#include "support/picture_files.h"
#include "support/ui/modal_answerer.h"
#include "support/ui/run_loop.h"

namespace {

class KweltApp : public TFrameTest {
 protected:
  ~KweltApp() override { gSplashEnabled = true; }
};

}  // namespace

TEST_F(KweltApp, StartWithCfg3AndCloseLeavesTheFilesOfConfiguration3) {
  CKweltApp app;
  ASSERT_TRUE(app.InitInstance({"-cfg3", "/nologo", "stone.bmp"}));
  CMainFrame* f = app.Frame();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->windowTitle().toStdString().rfind("Vorblen 12.2A (3) [impact engraving]", 0), 0u)
      << f->windowTitle().toStdString();
  EXPECT_FALSE(gSplashEnabled);
  // Named against the folder the program started in, whatever folder the saved state restores.
  EXPECT_EQ(app.DocumentPath(), (std::filesystem::current_path() / "stone.bmp").string());
  f->close();
  EXPECT_EQ(app.ExitInstance(0), 0);
  EXPECT_TRUE(HasAllSections("cfg122a3.kwv"));
  EXPECT_TRUE(Exists("ini122a1.kwv"));
  EXPECT_FALSE(Exists("cfg122a1.kwv"));
  EXPECT_FALSE(Exists("ini122a3.kwv"));
}

TEST_F(KweltApp, ASecondCopyOfTheConfigurationIsRefusedAndTheFirstComesToTheFront) {
  CKweltApp app;
  ASSERT_TRUE(app.InitInstance({"-cfg2"}));
  EXPECT_FALSE(app.Frame()->isMaximized());
  {
    CInstanceGuard second(MakeWindowTitle(true, true), GetDataPath(""));
    EXPECT_FALSE(second.Acquire());
  }
  for (int i = 0; i < 100 && !app.Frame()->isMaximized(); ++i) RunLoop(20);
  EXPECT_TRUE(app.Frame()->isMaximized());
  app.Frame()->close();
  app.ExitInstance(0);
}

TEST_F(KweltApp, ASavedPlacementWithElevenValuesPlacesTheWindow) {
  struct {
    const char* placement;
    bool restored;
  } cases[] = {
      {"44,0,1,(-1,-1),(-1,-1),(40,30,640,530)", true},
      {"44,0,1,(-1,-1),(-1,-1),(40,30,640)", false},
      {"0,0,1,(-1,-1),(-1,-1),(40,30,640,530)", false},
  };
  for (const auto& c : cases) {
    gIniState.Reset();
    WriteAll("ini122a1.kwv",
             std::string("Version = 12.2A\r\nWinPlacement = ") + c.placement + "\r\n");
    CKweltApp app;
    ASSERT_TRUE(app.InitInstance({}));
    const QRect r = app.Frame()->geometry();
    if (c.restored) {
      EXPECT_EQ(r, QRect(40, 30, 600, 500)) << c.placement;
    } else {
      EXPECT_NE(r.size(), QSize(600, 500)) << c.placement;
    }
    app.Frame()->close();
    app.ExitInstance(0);
    // What the frame saves reads back as the same placement.
    if (c.restored) {
      EXPECT_NE(
          ReadAll("ini122a1.kwv").find("WinPlacement = 44,0,1,(-1,-1),(-1,-1),(40,30,640,530)\r\n"),
          std::string::npos);
    }
  }
}

TEST_F(KweltApp, ASavedRectangleOffTheScreenOrLargerThanItOpensOnIt) {
  for (const char* placement : {"44,0,1,(-1,-1),(-1,-1),(-30000,-30000,-29000,-29300)",
                                "44,0,1,(-1,-1),(-1,-1),(0,0,40000,40000)",
                                "44,0,1,(-1,-1),(-1,-1),(90000,40,90600,540)"}) {
    gIniState.Reset();
    WriteAll("ini122a1.kwv", std::string("Version = 12.2A\r\nWinPlacement = ") + placement +
                                 "\r\n");
    CKweltApp app;
    ASSERT_TRUE(app.InitInstance({}));
    const QRect screen = app.Frame()->screen()->availableGeometry();
    const QRect r = app.Frame()->geometry();
    EXPECT_TRUE(screen.contains(r.topLeft())) << placement;
    EXPECT_LE(r.width(), screen.width()) << placement;
    EXPECT_LE(r.height(), screen.height()) << placement;
    app.Frame()->close();
    app.ExitInstance(0);
  }
}

TEST_F(KweltApp, AHomeThatNamesNoFolderStartsAndSaysOnceWhatCannotBeSaved) {
  AnswerModalsInTest();
  const std::string home = Home.Path + "/missing";
  setenv("HOME", home.c_str(), 1);
  ResetDataFolder();
  QString said;
  {
    CKweltApp app;
    {
      TModalAnswerer answerer([&said, &app](QWidget* modal) {
        said = static_cast<QMessageBox*>(modal)->text();
        // Over the main window, which is up already.
        EXPECT_TRUE(app.Frame() && app.Frame()->isVisible());
        ClickButton(modal, QMessageBox::Ok);
      });
      ASSERT_TRUE(app.InitInstance({"-nologo"}));
    }
    EXPECT_TRUE(app.Frame()->isVisible());
    // Closing writes nothing there, and says nothing more.
    app.Frame()->close();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    app.ExitInstance(0);
  }
  EXPECT_EQ(said.toStdString().rfind("The data folder \"" + home + "/vorblen/\" cannot be made", 0),
            0u)
      << said.toStdString();
  EXPECT_FALSE(std::filesystem::exists(home));
}

// The session's end during a start-up message box: the box goes, the program starts and then
// closes in order, saving both files.
TEST_F(KweltApp, TheSessionsEndDuringAStartUpMessageBoxClosesInOrder) {
  AnswerModalsInTest();
  WriteCfg("cfg122a1.kwv", TOptions(), "VyWork", "0");
  QString said;
  CKweltApp app;
  {
    TModalAnswerer answerer([&said](QWidget* modal) {
      said = static_cast<QMessageBox*>(modal)->text();
      ASSERT_EQ(raise(SIGTERM), 0);
      for (int i = 0; i < 200 && modal->isVisible(); ++i) QTest::qWait(10);
    });
    ASSERT_TRUE(app.InitInstance({}));
  }
  EXPECT_NE(said.toStdString().find("Wrong parameter: \"VyWork\""), std::string::npos);
  std::filesystem::remove(DataPath("ini122a1.kwv"));
  for (int i = 0; i < 200 && app.Frame()->isVisible(); ++i) RunLoop(10);
  EXPECT_FALSE(app.Frame()->isVisible());
  EXPECT_TRUE(Exists("ini122a1.kwv"));
  EXPECT_NE(ReadAll("cfg122a1.kwv").find("\r\nVyWork = 200\r\n"), std::string::npos);
  app.ExitInstance(0);
  EXPECT_FALSE(Exists("Vorblen 12.2A (1).lock"));
}

TEST_F(KweltApp, TheLogIsWrittenAtIdleTimeWithoutInput) {
  TOptions o;
  o.SetDefaults(0, 0);
  o.IsLogFile = 1;
  WriteCfg("cfg122a1.kwv", o);
  CKweltApp app;
  ASSERT_TRUE(app.InitInstance({}));
  RunLoop(600);
  const std::string log = ReadAll("wlog122a1.kwv");
  EXPECT_NE(log.find("Start Vorblen 12.2A...\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Screen DPI: x="), std::string::npos) << log;
  app.Frame()->close();
  app.ExitInstance(0);
  EXPECT_NE(ReadAll("wlog122a1.kwv").find("Close Vorblen\n"), std::string::npos);
}

// What the configuration's read has to say comes before the log is open; it is written once
// the log opens, after the start line.
TEST_F(KweltApp, NotesOfTheConfigurationReadReachTheLog) {
  TOptions o;
  o.SetDefaults(0, 0);
  o.IsLogFile = 1;
  WriteCfg("cfg122a1.kwv", o, "DataAcqFilePrefix", std::string(50, 'p'));
  CKweltApp app;
  ASSERT_TRUE(app.InitInstance({"-cfg20"}));
  RunLoop(600);
  const std::string log = ReadAll("wlog122a1.kwv");
  const size_t start = log.find("Start Vorblen 12.2A...\n");
  const size_t cut = log.find("ReadCfgFile(), DataAcqFilePrefix cut to 38 bytes\n");
  const size_t ignored = log.find("ChooseConfiguration(): switch \"-cfg20\" ignored");
  EXPECT_NE(start, std::string::npos) << log;
  EXPECT_NE(cut, std::string::npos) << log;
  EXPECT_NE(ignored, std::string::npos) << log;
  EXPECT_LT(start, std::min(cut, ignored)) << log;
  app.Frame()->close();
  app.ExitInstance(0);
}

// A busy machine may take long to start a program: every wait on one ends on what it waits
// for, within a limit far beyond any load.
namespace {

constexpr int kLimitMs = 120000;

// Polls until the check holds; false past the limit.
template <class Check>
bool WaitOnProgram(Check check) {
  for (int waited = 0; waited < kLimitMs; waited += 50) {
    if (check()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace

// The program itself, started as a user starts it, twice.
class KweltProgram : public TFrameTest {
 protected:
  // home: the HOME the program gets; the test's home folder when empty. The runtime folder is
  // the test's own, so that the second lock of a copy without a data folder can be seen.
  std::unique_ptr<QProcess> Start(const QStringList& args, const std::string& home = "") {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromStdString(home.empty() ? Home.Path : home));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(Runtime()));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p->setProcessEnvironment(env);
    p->start(VORBLEN_PROGRAM, args);
    EXPECT_TRUE(p->waitForStarted(kLimitMs));
    return p;
  }
  std::string Runtime() const {
    const std::string folder = Home.Path + "/runtime";
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    return folder;
  }
  // Waits until the copy of the configuration holds its lock in the data folder.
  bool WaitForLock(int cfg) {
    const std::string lock = "Vorblen 12.2A (" + std::to_string(cfg) + ").lock";
    return WaitOnProgram([&] { return Exists(lock); });
  }
  // Waits until a copy holds its second lock, the one in the runtime folder.
  bool WaitForRuntimeLock() {
    return WaitOnProgram([&] {
      for (const auto& entry : std::filesystem::directory_iterator(Runtime())) {
        if (entry.path().extension() == ".lock") return true;
      }
      return false;
    });
  }
};

TEST_F(KweltProgram, CtrlCClosesInOrderSavingBothFilesAndFreeingTheLock) {
  auto p = Start({"-nologo"});
  ASSERT_TRUE(WaitForLock(1));
  ASSERT_EQ(::kill(static_cast<pid_t>(p->processId()), SIGINT), 0);
  ASSERT_TRUE(p->waitForFinished(kLimitMs));
  EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p->exitCode(), 0);
  EXPECT_TRUE(HasAllSections("cfg122a1.kwv"));
  EXPECT_NE(ReadAll("ini122a1.kwv").find("\r\nWinPlacement = 44,"), std::string::npos);
  EXPECT_FALSE(Exists("Vorblen 12.2A (1).lock"));
}

// HOME names no folder: the program runs (its start-up message waits for an answer) and a
// second copy only brings it forward; the session's end closes it, message box and all.
TEST_F(KweltProgram, AHomeThatNamesNoFolderStillRunsOneCopy) {
  const std::string home = Home.Path + "/missing";
  auto first = Start({"-nologo"}, home);
  ASSERT_TRUE(WaitForRuntimeLock()) << first->readAllStandardError().toStdString();
  EXPECT_EQ(first->state(), QProcess::Running);
  auto second = Start({}, home);
  ASSERT_TRUE(second->waitForFinished(kLimitMs));
  EXPECT_EQ(second->exitCode(), 0);
  EXPECT_EQ(first->state(), QProcess::Running);
  first->terminate();
  ASSERT_TRUE(first->waitForFinished(kLimitMs));
  EXPECT_EQ(first->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(first->exitCode(), 0);
}

TEST_F(KweltProgram, OneCopyPerConfigurationAndTheSessionsEndClosesInOrder) {
  auto first = Start({"-cfg1", "-nologo"});
  ASSERT_TRUE(WaitForLock(1));

  auto second = Start({"-cfg1"});
  ASSERT_TRUE(second->waitForFinished(kLimitMs));
  EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second->exitCode(), 0);
  EXPECT_EQ(first->state(), QProcess::Running);

  auto other = Start({"-cfg2", "-nologo"});
  ASSERT_TRUE(WaitForLock(2));
  EXPECT_EQ(other->state(), QProcess::Running);

  // SIGTERM: each copy closes as if its window had been closed, saving its configuration.
  for (QProcess* p : {first.get(), other.get()}) {
    p->terminate();
    ASSERT_TRUE(p->waitForFinished(kLimitMs));
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
  }
  EXPECT_TRUE(HasAllSections("cfg122a1.kwv"));
  EXPECT_TRUE(HasAllSections("cfg122a2.kwv"));
  EXPECT_TRUE(Exists("ini122a1.kwv"));
  EXPECT_FALSE(Exists("Vorblen 12.2A (1).lock"));
}

namespace {

// The program started from bytes as a shell passes them: a file name that is no UTF-8 reaches
// it as it is, which a QProcess (its arguments are texts) cannot do.
class TRawProgram {
 public:
  TRawProgram(const std::vector<std::string>& args, const std::string& home) {
    std::vector<std::string> all = {VORBLEN_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"HOME=" + home, "QT_QPA_PLATFORM=offscreen"};
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      if (entry.rfind("HOME=", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0)
        env.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawn(&Pid, VORBLEN_PROGRAM, nullptr, nullptr, argv.data(), envp.data()) != 0)
      Pid = -1;
  }
  ~TRawProgram() {
    if (Pid <= 0) return;
    ::kill(Pid, SIGKILL);
    ::waitpid(Pid, nullptr, 0);
  }
  TRawProgram(const TRawProgram&) = delete;
  TRawProgram& operator=(const TRawProgram&) = delete;

  // Waits for the program's end, up to a limit that only a program that never ends reaches;
  // its wait status, or -1.
  int Finished() {
    for (int i = 0; i < 1200 && Pid > 0; ++i) {
      int status = 0;
      if (::waitpid(Pid, &status, WNOHANG) == Pid) {
        Pid = -1;
        return status;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
  }

  pid_t Pid = -1;
};

// Polls until the data folder holds the file; false past a limit only a fault reaches.
bool WaitForDataFile(const std::string& name) {
  return WaitOnProgram([&] { return std::filesystem::exists(GetDataPath(name)); });
}

// What the data folder holds once the program has closed with a picture open, as Exit leaves
// it: the configuration, state, materials and the document's recent entry, the copy of the
// opened file that "Undo to open file" uses next time, and no working picture.
const std::set<std::string> kLeftByExit = {"cfg122a0.kwv",   "doc01_122a1.kwv", "folder.lock",
                                           "imgus122a0.kwv", "ini122a1.kwv",    "mtf122a0.kwv"};

std::set<std::string> DataFolderFiles() {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(GetDataPath("")))
    names.insert(e.path().filename().string());
  return names;
}

}  // namespace

// The session's end and a hang-up close the program as Exit does: the state is saved, the
// working pictures in the data folder are removed, and the program ends normally.
TEST_F(KweltProgram, TermAndHupCloseAsExitDoesAndRemoveTheWorkingFiles) {
  const std::string picture = Home.Path + "/stone.bmp";
  ASSERT_TRUE(WritePatternPicture(picture, 400, 300));
  for (const int sig : {SIGTERM, SIGHUP}) {
    std::filesystem::remove_all(GetDataPath(""));
    TRawProgram program({"-nologo", "-cfg0", picture}, Home.Path);
    ASSERT_GT(program.Pid, 0);
    // The picture is open once its working copies are there.
    ASSERT_TRUE(WaitForDataFile("imgp122a0.kwv")) << sig;
    ASSERT_TRUE(WaitForDataFile("imgus122a0.kwv")) << sig;
    ASSERT_EQ(::kill(program.Pid, sig), 0);
    const int status = program.Finished();
    ASSERT_NE(status, -1) << sig;
    EXPECT_TRUE(WIFEXITED(status)) << sig;
    EXPECT_EQ(WEXITSTATUS(status), 0) << sig;
    EXPECT_EQ(DataFolderFiles(), kLeftByExit) << sig;
    EXPECT_NE(ReadAll("doc01_122a1.kwv").find(picture), std::string::npos) << sig;
  }
}

// A file name is the system's bytes: a name that is no UTF-8 opens from the command line.
TEST_F(KweltProgram, APictureWhoseNameIsNoUtf8OpensFromTheCommandLine) {
  const std::string picture = Home.Path + "/caf\xe9.bmp";
  ASSERT_TRUE(WritePatternPicture(picture, 400, 300));
  TRawProgram program({"-nologo", "-cfg0", picture}, Home.Path);
  ASSERT_GT(program.Pid, 0);
  ASSERT_TRUE(WaitForDataFile("imgus122a0.kwv"));
  ASSERT_EQ(::kill(program.Pid, SIGTERM), 0);
  const int status = program.Finished();
  ASSERT_NE(status, -1);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The recent list names the file by its own bytes.
  EXPECT_NE(ReadAll("doc01_122a1.kwv").find(picture), std::string::npos);
}
