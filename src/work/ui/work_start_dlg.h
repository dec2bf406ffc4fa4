#pragma once
// The engraving start dialog "Move start" (195) as it stands today: it shows where the machine
// is, the workpiece zero point and the frame the work starts from with its point, and answers
// Start (6) or Cancel (2). The surface-level mode, the auto-clearance and focus switches and
// the top line describing the job come with the full dialog (docs/stand-ins.md).

#include <QDialog>

#include "work/frame/work_frame.h"

class CDlgWStart final : public QDialog {
  Q_OBJECT
 public:
  CDlgWStart(const TWorkStartDlgRequest& req, QWidget* parent);

  // 6 when the operator started, 2 on Cancel or when the window was closed.
  int Run();
};
