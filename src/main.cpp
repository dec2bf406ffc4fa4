#include <QApplication>
#include <string>
#include <vector>

#include "common/texts/numeric_locale.h"
#include "shell/ui/kwelt_app.h"
#include "shell/ui/program_icon.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Every window of the program, message boxes before the main window included, shows its icon.
  QApplication::setWindowIcon(ProgramIcon());
  // The desktop matches the running windows to the installed entry (vorblen.desktop) by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral("vorblen"));
  UseCNumericLocale();
  // Qt has taken its own switches out of argv by now. File names are the system's bytes and are
  // kept as given: a name that is not UTF-8 would not survive a round trip through QString.
  std::vector<std::string> args(argv + 1, argv + argc);
  CKweltApp kwelt;
  if (!kwelt.InitInstance(args)) return 0;
  return kwelt.ExitInstance(app.exec());
}
