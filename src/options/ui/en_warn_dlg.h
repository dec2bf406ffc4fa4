#pragma once
// "Warnings" (409): one check box per switchable warning, on the options dialog's edit copy
// XOptionsEdit. OK (1) stores the boxes into the copy; Cancel (2) stores nothing; Reset shows
// the defaults after asking, to be stored by OK.

#include <QDialog>
#include <array>

#include "common/options/options_record.h"

class QCheckBox;

constexpr int EN_WARN_DLG_ID = 409;
constexpr int EN_WARN_RESET = 7;

class CDlgEnWarn final : public QDialog {
  Q_OBJECT
 public:
  explicit CDlgEnWarn(QWidget* parent);

  void accept() override;
  void reject() override;

 private:
  void ShowSwitches(const TOptions& o);
  void OnReset();

  std::array<QCheckBox*, N_WARNINGS> Boxes{};
};
