/*
 * Sets up the main window's title, size and status bar, then hands the status pane and the
 * progress bar to a services object that becomes the program's current user-interface services.
 */
#include "shell/ui/main_window.h"

#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

#include "shell/ui/qt_ui_services.h"

CMainWindow::CMainWindow(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle("Vorblen 12.2A");
  resize(1024, 768);

  auto* statusPane = new QLabel;
  statusPane->setObjectName("StatusPane0");
  statusBar()->addWidget(statusPane, 1);
  auto* progress = new QProgressBar;
  progress->setObjectName("StatusProgress");
  progress->setRange(0, 100);
  progress->setMaximumWidth(200);
  progress->hide();
  statusBar()->addPermanentWidget(progress);

  // The pane and the progress bar must exist first, as the services receive pointers to them.
  Services = std::make_unique<CQtUiServices>(this, statusPane, progress);
  SetUiServices(Services.get());
}

CMainWindow::~CMainWindow() {
  // Services installed over ours since stay; ours must not stay installed past the window.
  if (&Ui() == Services.get()) SetUiServices(nullptr);
}
