#include <QApplication>
#include <gtest/gtest.h>

#include "common/texts/numeric_locale.h"
#include "shell/core_services.h"
#include "support/shuffle_seed.h"

int main(int argc, char** argv) {
  // Window tests run without a display unless the caller chose a platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The same locale rule as the program, so core code behaves here as it does there.
  UseCNumericLocale();
  // The core's own services, as the program installs them, also for tests that make no frame.
  InstallCoreServices();
  ::testing::InitGoogleTest(&argc, argv);
  PrintShuffleSeed();
  return RUN_ALL_TESTS();
}
