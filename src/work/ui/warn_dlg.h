#pragma once
// The warnings with "Do not show this message again": the Yes/No warning (331) and the warning
// that offers to change the options (672). The user-interface services run them modally over
// the main window; the box writes its switch at once (1 clear, 0 ticked). Escape ends either
// with 2, which callers take as No.

#include <QDialog>
#include <string>

#include "common/frame/ui_services.h"

class CDlgWarn : public QDialog {
 public:
  // Without a switch the box is disabled.
  CDlgWarn(QWidget* parent, int textId, int* showSwitch);
  CDlgWarn(QWidget* parent, const std::string& text, int* showSwitch);

  void reject() override;

 private:
  void Build(const QString& text);
  int* Switch;
};

class CDlgWarnChangeOptions : public QDialog {
 public:
  CDlgWarnChangeOptions(QWidget* parent, const TChangeOptionsWarning& warning);

  void reject() override;

 private:
  int* Switch;
};

// Run the dialogs modally, placed over the window: 6, 7 or 2.
int ShowWarnDlg(QWidget* parent, const std::string& text, int* showSwitch);
int ShowWarnChangeOptionsDlg(QWidget* parent, const TChangeOptionsWarning& warning);
