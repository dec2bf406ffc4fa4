#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/texts/numeric_locale.h"
#include "shell/core_services.h"
#include "support/shuffle_seed.h"
#include "support/ui/splash_off.h"

namespace {

// A simulated key click leaves the modifiers of its last event (a Ctrl release still carries
// Ctrl) as the application's keyboard state until the next input event, so a later test that
// reads the state would see a key held that no one holds. Each test starts with none held.
class TReleaseModifiers final : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    if (QGuiApplication::keyboardModifiers() == Qt::NoModifier) return;
    QWidget neutral;
    QTest::keyRelease(&neutral, Qt::Key_Shift, Qt::NoModifier);
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Window tests run without a display unless the caller chose a platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The same locale rule as the program, so core code behaves here as it does there.
  UseCNumericLocale();
  // The core's own services, as the program installs them, also for tests that make no frame.
  InstallCoreServices();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new TReleaseModifiers);
  ::testing::UnitTest::GetInstance()->listeners().Append(new TSplashOff);
  PrintShuffleSeed();
  return RUN_ALL_TESTS();
}
