#include "shell/ui/main_window.h"

#include <gtest/gtest.h>

TEST(MainWindow, OpensAndClosesWithTheProgramTitle) {
  CMainWindow w;
  w.show();
  EXPECT_TRUE(w.windowTitle().startsWith("Vorblen 12.2A"));
  EXPECT_TRUE(w.close());
}
