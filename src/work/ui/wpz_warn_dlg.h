#pragma once
// "Set worpiece zero point" (420), asked before a start from a frame: keep the old zero point
// (7, refused while a controller in relative coordinates has lost it) or take the tool's
// position (6). What it decides lives in work/wpz/wpz_warn.h.

#include <QDialog>

class CDlgWpzWarn final : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgWpzWarn(QWidget* parent);

  // Closing the window is 2.
  void reject() override;
};

// The dialog over the main window: 7, 6 or 2.
int RunWpzWarnDlg(QWidget* parent);
