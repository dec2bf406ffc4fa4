/*
 * Checks that the main window opens and closes under its title, and that the services behind Ui()
 * are its own only while it lives and nothing newer has replaced them.
 */
#include "shell/ui/main_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <memory>

#include "common/ui_services.h"
#include "support/scripted_ui.h"

TEST(MainWindow, OpensAndClosesWithTheProgramTitle) {
  CMainWindow w;
  w.show();
  EXPECT_EQ(w.windowTitle().toStdString(), "Vorblen 12.2A");
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.close());
  EXPECT_FALSE(w.isVisible());
}

TEST(MainWindow, InstallsItsServicesWhileItExists) {
  {
    CMainWindow w;
    Ui().SetStatusText("Ready");
    auto* pane = w.findChild<QLabel*>("StatusPane0");
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->text().toStdString(), "Ready");
  }
  // The quiet default is back: a question takes its default button without a window.
  EXPECT_EQ(Ui().MessageBox("Delete?", "Warning", MB_YESNO | MB_DEFBUTTON2), IDNO);
}

TEST(MainWindow, LeavesServicesInstalledOverItsOwn) {
  auto w = std::make_unique<CMainWindow>();
  // Installed after the window's services and outliving them: the window, destroyed first, must
  // not put the default back over these.
  TScriptedUi ui;
  w.reset();
  Ui().SetStatusText("still scripted");
  EXPECT_EQ(ui.StatusText(), "still scripted");
}
