// The main window in milling on a real display: a language chosen in the options while a
// program is open leaves the OpenGL pane showing the toolpath, not a black picture.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QScreen>
#include <QTest>
#include <fstream>

#include "common/config/ini_state.h"
#include "common/config/recent_docs.h"
#include "common/frame/ui_services.h"
#include "common/texts/string_table.h"
#include "document/doc/kwelt_doc.h"
#include "document/layouts/recent_layouts.h"
#include "options/ui/dlg_options.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "support/ui/modal_answerer.h"
#include "views/ui/view3d_gl.h"
#include "views/ui/view3d_pane.h"

namespace {

// The feed moves' cyan.
int LsCyanPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c(image.pixel(x, y));
      // A pixel counts when blue and green both exceed 40 and red stays below three quarters of
      // blue: (0,200,200) counts since 0 < 150, a grey (100,100,100) does not since 100 is not
      // below 75, and black fails on blue already.
      n += c.blue() > 40 && c.green() > 40 && c.red() < 3 * c.blue() / 4 ? 1 : 0;
    }
  return n;
}

class LanguageSwitchView3DGl : public TFrameTest {
 protected:
  // Runs after the test body, even one left early by a failed ASSERT, so Russian texts do not leak
  // into later tests.
  ~LanguageSwitchView3DGl() override { SetStringLanguage(false); }
  // What the display shows of the pane: the window's pixels there, as the X server holds them.
  static QImage OnScreen(QWidget* pane) {
    QWidget* window = pane->window();
    const QPoint at = pane->mapTo(window, QPoint(0, 0));
    // The grab takes the top-level window's id, so the offset must be the pane's position inside
    // that window.
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), pane->width(), pane->height())
        .toImage();
  }
};

TEST_F(LanguageSwitchView3DGl, TheToolpathStaysInThePaneWhenRussianIsChosen) {
  if (qEnvironmentVariable("QT_XCB_GL_INTEGRATION") == "none")
    GTEST_SKIP() << "the platform's OpenGL is switched off in this run";
  XOptions.VorblenLang = 1;
  ReadIniFile();
  gRecentDocs = TRecentDocs();
  LoadRecentDocs();
  CMainFrame f;
  f.OnCreate();
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  f.Menus().Action(ID_MODE_MILLING)->trigger();
  const std::string path = Home.Path + "/pocket.tap";
  // G1 stays in force on the lines without a G word, so the plunge and all four sides of the 40 by
  // 30 rectangle are feed moves.
  std::ofstream(path) << "G0 X0 Y0 Z2\nG1 Z-1 F600\nX40 Y0\nX40 Y30\nX0 Y30\nX0 Y0\n";
  AnswerModalsInTest();
  ASSERT_NE(gDoc->OpenFile(path, 2), 0);
  ASSERT_NE(f.Get3DPane(), nullptr);
  auto* before = dynamic_cast<CView3D*>(f.Get3DPane()->Widget());
  ASSERT_NE(before, nullptr);
  // Proves the toolpath was visible before the switch; otherwise a black pane at the end could not
  // be blamed on the language.
  ASSERT_TRUE(QTest::qWaitFor([&] { return LsCyanPixels(OnScreen(before)) > 0; }, 20000));

  // Must exist before RunOptionsDlg, which brings up the dialog it answers.
  TModalAnswerer options([](QWidget* modal) {
    auto* lang = modal->findChild<QComboBox*>(QString::number(IDC_OPT_LANG));
    ASSERT_NE(lang, nullptr);
    lang->setCurrentIndex(2);
    modal->findChild<QAbstractButton*>(QString::number(IDOK))->click();
  });
  f.RunOptionsDlg(0);
  ASSERT_TRUE(IsStringLanguageRussian());
  ASSERT_NE(f.Get3DPane(), nullptr);
  // Looked up again instead of reusing before, so the check holds whether or not the switch
  // replaced the widget.
  auto* after = dynamic_cast<CView3D*>(f.Get3DPane()->Widget());
  ASSERT_NE(after, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return LsCyanPixels(OnScreen(after)) > 0; }, 20000))
      << "the pane went black";
  f.SetCloseWithoutSaving(true);
  gRecentDocs = TRecentDocs();
}

}  // namespace
