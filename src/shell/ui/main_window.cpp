#include "shell/ui/main_window.h"

CMainWindow::CMainWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle("Vorblen 12.2A");
}
