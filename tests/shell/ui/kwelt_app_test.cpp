#include "shell/ui/kwelt_app.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <thread>

#include "shell/command_line.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/instance_guard.h"
#include "shell/ui/main_frame.h"

namespace {

class KweltApp : public TFrameTest {
 protected:
  ~KweltApp() override { gSplashEnabled = true; }
};

void RunLoop(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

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
  EXPECT_EQ(app.DocumentPath(), "stone.bmp");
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

// The program itself, started as a user starts it, twice.
class KweltProgram : public TFrameTest {
 protected:
  std::unique_ptr<QProcess> Start(const QStringList& args) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromStdString(Home.Path));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p->setProcessEnvironment(env);
    p->start(VORBLEN_PROGRAM, args);
    EXPECT_TRUE(p->waitForStarted(5000));
    return p;
  }
  // Waits until the copy of the configuration holds its lock.
  bool WaitForLock(int cfg) {
    const std::string lock = "Vorblen 12.2A (" + std::to_string(cfg) + ").lock";
    for (int i = 0; i < 200; ++i) {
      if (Exists(lock)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
};

TEST_F(KweltProgram, OneCopyPerConfigurationAndTheSessionsEndClosesInOrder) {
  auto first = Start({"-cfg1", "-nologo"});
  ASSERT_TRUE(WaitForLock(1));

  auto second = Start({"-cfg1"});
  ASSERT_TRUE(second->waitForFinished(10000));
  EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second->exitCode(), 0);
  EXPECT_EQ(first->state(), QProcess::Running);

  auto other = Start({"-cfg2", "-nologo"});
  ASSERT_TRUE(WaitForLock(2));
  EXPECT_FALSE(other->waitForFinished(1000));

  // SIGTERM: each copy closes as if its window had been closed, saving its configuration.
  for (QProcess* p : {first.get(), other.get()}) {
    p->terminate();
    ASSERT_TRUE(p->waitForFinished(10000));
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
  }
  EXPECT_TRUE(HasAllSections("cfg122a1.kwv"));
  EXPECT_TRUE(HasAllSections("cfg122a2.kwv"));
  EXPECT_TRUE(Exists("ini122a1.kwv"));
  EXPECT_FALSE(Exists("Vorblen 12.2A (1).lock"));
}
