// The main of the OpenGL window tests: they need a real display (the xcb platform on the
// display tests/scripts/gl_tests.sh gives them), since an OpenGL widget cannot run offscreen.

#include <QApplication>
#include <gtest/gtest.h>

#include "common/texts/numeric_locale.h"
#include "shell/core_services.h"
#include "support/shuffle_seed.h"
#include "support/ui/splash_off.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  UseCNumericLocale();
  InstallCoreServices();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new TSplashOff);
  PrintShuffleSeed();
  return RUN_ALL_TESTS();
}
