#pragma once
// "Stone safe margins" (dialog 434): the four safety margins around the picture on the
// workpiece, edited on a copy of the options, with the room the head needs to speed up and slow
// down beside the side margins and the totals. OK refuses a margin outside 0..50 mm (838, the
// focus on its edit) and keeps the dialog open; only OK stores the copy.

#include <QDialog>

#include "common/options/options_record.h"

class CLstEdit;
class QLabel;

constexpr int STONE_SAFE_DLG_ID = 434;
constexpr int SAFE_TOP_EDIT = 1553;
constexpr int SAFE_LEFT_EDIT = 1554;
constexpr int SAFE_RIGHT_EDIT = 1555;
constexpr int SAFE_BOTTOM_EDIT = 1556;
constexpr int SAFE_ACCEL_LABEL = 1781;
constexpr int SAFE_DECEL_LABEL = 1783;
constexpr int SAFE_LEFT_TOTAL = 1785;
constexpr int SAFE_RIGHT_TOTAL = 1788;
constexpr int SAFE_RESET = 7;

class CDlgStoneSafe final : public QDialog {
 public:
  // Takes a copy of the options in force.
  explicit CDlgStoneSafe(QWidget* parent);
  const TOptions& Options() const { return Edited; }

  void accept() override;

 private:
  void ShowMargins();
  void UpdateTotal(CLstEdit* edit, QLabel* total);
  void OnReset();

  TOptions Edited;
  bool Inches = false;
  double Distance = 0;
  CLstEdit* Top = nullptr;
  CLstEdit* Left = nullptr;
  CLstEdit* Right = nullptr;
  CLstEdit* Bottom = nullptr;
  QLabel* LeftTotal = nullptr;
  QLabel* RightTotal = nullptr;
};

// Runs the dialog over the parent; OK makes its copy the options in force.
void RunSafetyMarginsDlg(QWidget* parent);
