#pragma once
// The reset question (982, caption "Warning", "Reset options?") with the board type the
// defaults are made for: Yes (6) ends the dialog with 6, No (7, the default) and Escape with 2.
// The board and drive kind hold the choice afterwards.

#include <QDialog>

constexpr int OPT_RESET_DLG_ID = 982;
constexpr int OPT_RESET_BOARD = 1114;

class CDlgOptReset final : public QDialog {
  Q_OBJECT
 public:
  CDlgOptReset(QWidget* parent, int boardIC, int driveIC);

  void reject() override;

  int BoardIC = 0;
  int DriveIC = 0;
};
