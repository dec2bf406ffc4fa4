#include <QApplication>

#include "common/numeric_locale.h"
#include "shell/ui/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  UseCNumericLocale();
  CMainWindow window;
  window.show();
  return app.exec();
}
