#pragma once
// Dialog 985 "Scan workpiece contour": the ten values the controller scans the edge with, each
// in a numeric edit box named after its configuration key, the slope of the edge and plane
// pairs beside them, and Reset to the defaults. OK takes the values when every box holds a
// whole number within its range; else the first box that does not gets the message and the
// focus, and the dialog stays.

#include <QDialog>
#include <array>

#include "trace/escan/escan_params.h"

class CLstEdit;
class QLabel;

class CDlgEScanParam final : public QDialog {
  Q_OBJECT
 public:
  CDlgEScanParam(QWidget* parent, const TEScanValues& values);
  const TEScanValues& Values() const { return Result; }
  void accept() override;

 private:
  void Show(const TEScanValues& values);
  void OnReset();
  void UpdateSlope(int pair);

  std::array<CLstEdit*, ESCAN_PARAM_COUNT> Edits{};
  std::array<QLabel*, 2> Slopes{};
  TEScanValues Result{};
};
