#pragma once
// The warning before a milling start while the tool is away from the workpiece zero point
// (453): start from here, move to the zero point first, or cancel. Its box switches the warning
// off (IsShowWarnMillWpz) at once. The main frame's work seam runs it modally.

#include <QDialog>

class CDlgMillWZeroStartWarn : public QDialog {
 public:
  explicit CDlgMillWZeroStartWarn(QWidget* parent);
  void reject() override;
};

// 6 "Start", 1250 "Move to WP zero", 2 Cancel (also Escape).
int RunMillWZeroStartWarn(QWidget* parent);
