#pragma once

#include <QMainWindow>
#include <memory>

class CQtUiServices;

// The program's main window. While it exists, the user-interface services of the core show
// their dialogs over it and their status text and progress in its status bar.
class CMainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit CMainWindow(QWidget* parent = nullptr);
  ~CMainWindow() override;

 private:
  std::unique_ptr<CQtUiServices> Services;
};
