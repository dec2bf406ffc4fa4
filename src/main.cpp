#include <QApplication>

#include "shell/ui/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  CMainWindow window;
  window.show();
  return app.exec();
}
