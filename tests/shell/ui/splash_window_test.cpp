// The splash and About window in the program: the splash at a start without "nologo" for 1.5 s
// of the program's clock, none with it, the About window that stays until a key or click which
// goes no further, and the size and font at a high resolution.

#include "shell/ui/splash_wnd.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "shell/command_ids.h"
#include "shell/command_line.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/kwelt_app.h"
#include "shell/ui/main_frame.h"
#include "support/test_clocks.h"
#include "support/ui/run_loop.h"
#include "work/exec/work_exec.h"

namespace {

class SplashWindow : public TFrameTest {
 protected:
  // The order matters: ending a start-up splash sets IsCheckMRefPending, so that flag is cleared
  // after HideSplash. The deferred delete is sent by hand because no event loop runs between here
  // and the next test.
  ~SplashWindow() override {
    CSplashWnd::HideSplash();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    gSplashEnabled = false;
    gWorkExec.IsCheckMRefPending = false;
  }
  // Gives null both when no splash shows and when the splash has no such timer, so callers check
  // it before use.
  static QTimer* Timer103() { return gSplashWnd ? gSplashWnd->findChild<QTimer*>("103") : nullptr; }
};

TEST_F(SplashWindow, AStartWithoutNologoShowsTheSplashForOneAndAHalfSeconds) {
  // The program's clock stands at 5000 until it is advanced, so a slow start cannot end the splash
  // early. It must survive 6499 and go at 6500.
  TManualClock clock(5000);
  WriteCfg("cfg122a1.kwv", XOptions);
  gSplashEnabled = true;
  CKweltApp app;
  ASSERT_TRUE(app.InitInstance({}));
  ASSERT_TRUE(RunLoopUntil([] { return !gWorkExec.IsFirstShow; }, std::chrono::seconds(10)));
  ASSERT_NE(gSplashWnd, nullptr);
  EXPECT_TRUE(gSplashWnd->isVisible());
  EXPECT_FALSE(gSplashWnd->IsAbout());
  EXPECT_EQ(gSplashWnd->parentWidget(), app.Frame());
  const TSplashTexts& t = gSplashWnd->Texts();
  EXPECT_EQ(t.Version, "Vorblen version 12.2A");
  struct stat st {};
  ASSERT_EQ(stat(QCoreApplication::applicationFilePath().toLocal8Bit().constData(), &st), 0);
  // Size and date describe the running executable itself, so they are compared with what stat says
  // of that file.
  EXPECT_EQ(t.Size, "Size: " + std::to_string(st.st_size) + " bytes");
  EXPECT_EQ(t.Date, FormatSplashDate(st.st_mtime));
  // The check above uses FormatSplashDate on both sides and would accept whatever form it gives;
  // the pattern pins the form down.
  EXPECT_TRUE(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$")
                  .match(QString::fromStdString(t.Date))
                  .hasMatch())
      << t.Date;
  ASSERT_NE(Timer103(), nullptr);
  EXPECT_TRUE(Timer103()->isActive());

  // Timer 103 keeps looking; only the clock's 1.5 s end the splash.
  clock.Advance(1499);
  // Real time passes here so that the timer can fire and look at a clock that is still 1 ms short.
  RunLoop(150);
  ASSERT_NE(gSplashWnd, nullptr);
  clock.Advance(1);
  EXPECT_TRUE(RunLoopUntil([] { return gSplashWnd == nullptr; }, std::chrono::seconds(10)));
  app.Frame()->close();
  app.ExitInstance(0);
}

TEST_F(SplashWindow, NologoShowsNoneAndAboutStaysUntilAClickThatGoesNoFurther) {
  TManualClock clock(5000);
  WriteCfg("cfg122a1.kwv", XOptions);
  CKweltApp app;
  ASSERT_TRUE(app.InitInstance({"/NOLOGO"}));
  ASSERT_TRUE(RunLoopUntil([] { return !gWorkExec.IsFirstShow; }, std::chrono::seconds(10)));
  // Leaves a splash that would open late the time to appear.
  RunLoop(50);
  EXPECT_EQ(gSplashWnd, nullptr);
  EXPECT_FALSE(gSplashEnabled);

  // The button is a window of its own outside the frame, so the test shows that the closing click
  // is held back even from a window that is not the splash's parent.
  QPushButton below("below");
  int clicks = 0;
  QObject::connect(&below, &QPushButton::clicked, [&clicks] { ++clicks; });
  below.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&below));

  app.Frame()->OnCommand(ID_APP_ABOUT);
  ASSERT_NE(gSplashWnd, nullptr);
  // Kept to tell the same window from a replacement: the later checks compare the pointer, not
  // just that some window shows.
  CSplashWnd* about = gSplashWnd;
  EXPECT_TRUE(about->IsAbout());
  EXPECT_TRUE(gSplashEnabled);
  // Passes whether the About window has no timer at all or one that is stopped.
  EXPECT_FALSE(Timer103() && Timer103()->isActive());
  // A second request while it shows is ignored.
  app.Frame()->OnCommand(ID_APP_ABOUT);
  EXPECT_EQ(gSplashWnd, about);
  // A minute is forty times the 1.5 s that end the start-up splash.
  clock.Advance(60000);
  RunLoop(100);
  ASSERT_EQ(gSplashWnd, about);

  // The first click closes the window and is used up, so the count stays 0; the second, with
  // nothing showing, reaches the button and makes it 1.
  QTest::mouseClick(&below, Qt::LeftButton);
  EXPECT_EQ(gSplashWnd, nullptr);
  EXPECT_EQ(clicks, 0);
  // The About window asks for no check of the machine.
  EXPECT_FALSE(gWorkExec.IsCheckMRefPending);
  QTest::mouseClick(&below, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  app.Frame()->close();
  app.ExitInstance(0);
}

TEST_F(SplashWindow, TheEndOfTheStartUpSplashAsksForTheMachineReferenceCheckAndAboutDoesNot) {
  gSplashEnabled = true;
  // The flag has to rise at the end of the start-up splash, not when it is shown, and must stay
  // down for both steps of the About window.
  for (bool about : {false, true}) {
    gWorkExec.IsCheckMRefPending = false;
    CSplashWnd::ShowSplash(about, nullptr, 96);
    ASSERT_NE(gSplashWnd, nullptr);
    EXPECT_FALSE(gWorkExec.IsCheckMRefPending);
    CSplashWnd::HideSplash();
    EXPECT_EQ(gWorkExec.IsCheckMRefPending, !about) << "about " << about;
    // Deletes the hidden window before the next round, as no event loop runs in this test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(SplashWindow, AKeyOrAClickOnItClosesIt) {
  CMainFrame f;
  f.OnCreate();
  f.show();
  // Round 0 sends a key to the frame under an About window, round 1 a right click to the start-up
  // splash itself, round 2 a middle click to the frame's central area. The kind of window, the
  // mouse button and the place of the click make no difference.
  for (int input = 0; input < 3; ++input) {
    CSplashWnd::ShowSplash(input == 0, &f, 96);
    gSplashEnabled = true;
    ASSERT_NE(gSplashWnd, nullptr) << input;
    CSplashWnd* shown = gSplashWnd;
    if (input == 0) QTest::keyClick(&f, Qt::Key_A);
    if (input == 1) QTest::mouseClick(shown, Qt::RightButton);
    if (input == 2) QTest::mouseClick(f.centralWidget(), Qt::MiddleButton);
    EXPECT_EQ(gSplashWnd, nullptr) << input;
  }
}

TEST_F(SplashWindow, AMenuKeyOnlyClosesIt) {
  CMainFrame f;
  f.OnCreate();
  f.show();
  f.activateWindow();
  // Qt runs a window's shortcuts only while it is active, so without this wait F5 could do nothing
  // and the last check would prove nothing.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  // Without the splash the key of "Full screen" switches it.
  ASSERT_EQ(XOptions.IsFullScreen, 0);
  // Switching on and off again shows that F5 works here and brings the option back to 0, so a 0
  // after the About window means the key was held back.
  QTest::keyClick(&f, Qt::Key_F5);
  ASSERT_EQ(XOptions.IsFullScreen, 1);
  QTest::keyClick(&f, Qt::Key_F5);
  ASSERT_EQ(XOptions.IsFullScreen, 0);
  f.OnCommand(ID_APP_ABOUT);
  ASSERT_NE(gSplashWnd, nullptr);
  QTest::keyClick(&f, Qt::Key_F5);
  EXPECT_EQ(gSplashWnd, nullptr);
  EXPECT_EQ(XOptions.IsFullScreen, 0);
}

TEST_F(SplashWindow, SizeAndFontFollowTheScreensResolution) {
  CMainFrame f;
  f.OnCreate();
  // The factor is the resolution over 96, and the font height fits 13 times the factor with halves
  // rounded up: at 144 it is 13 * 1.5 = 19.5, so 20; at 240 it is 13 * 2.5 = 32.5, so 33.
  struct TCase {
    int Dpi;
    double Factor;
    int FontHeight;
  };
  for (const TCase c :
       {TCase{96, 1.0, 13}, TCase{144, 1.5, 20}, TCase{192, 2.0, 26}, TCase{240, 2.5, 33}}) {
    CSplashWnd::ShowSplash(true, &f, c.Dpi);
    ASSERT_NE(gSplashWnd, nullptr) << c.Dpi;
    // An exact comparison is sound because 1, 1.5, 2 and 2.5 have exact binary forms.
    EXPECT_EQ(gSplashWnd->Factor(), c.Factor) << c.Dpi;
    const QSize picture = gSplashWnd->PictureSize();
    // Width and height are rounded separately, each from the unscaled picture.
    EXPECT_EQ(gSplashWnd->size(), QSize(static_cast<int>(std::lround(picture.width() * c.Factor)),
                                        static_cast<int>(std::lround(picture.height() * c.Factor))))
        << c.Dpi;
    EXPECT_EQ(gSplashWnd->TextFont().pixelSize(), c.FontHeight) << c.Dpi;
    // The picture and its lines fill the window.
    const QImage shot = gSplashWnd->grab().toImage();
    EXPECT_EQ(shot.size(), gSplashWnd->size()) << c.Dpi;
    // Hidden in each round so that the next size is measured on a new window.
    CSplashWnd::HideSplash();
  }
  // At 192 the factor is a whole 2, so the size must be exactly double, with no rounding involved.
  // The fixture's destructor closes this last window.
  CSplashWnd::ShowSplash(true, &f, 192);
  EXPECT_EQ(gSplashWnd->size(), gSplashWnd->PictureSize() * 2);
}

}  // namespace
