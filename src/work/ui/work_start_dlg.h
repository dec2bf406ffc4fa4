#pragma once
// The engraving start dialog "Move start" (195): what will be engraved and from where, where the
// machine stands, the workpiece zero point, the picture's place on the workpiece and the start
// frame with its point; the surface-level mode, auto clearance (autofocus on a laser) and "Set
// focus at WPZ". Start (6) stores the choices once their checks pass; Cancel (2) stops before
// any move. While it is open the machine position it shows is fixed for the start check.

#include <QDialog>

#include "work/frame/work_frame.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

class CDlgWStart final : public QDialog {
  Q_OBJECT
 public:
  CDlgWStart(const TWorkStartDlgRequest& req, QWidget* parent);

  // 6 when the operator started, 2 on Cancel or when the window was closed.
  int Run();
  // The surface-level mode chosen so far.
  int Mode() const { return ZCtlMode; }

  // Esc and closing the window are Cancel.
  void reject() override;

 private:
  void UpdateTexts();
  void UpdateFocusCheck();
  void OnModeButton();
  void OnTimer();
  void OnStart();

  TWorkStartDlgRequest Req;
  int ZCtlMode = 0;
  // Asks the sensor question once the dialog shows (object name 110).
  QTimer* Timer = nullptr;
  QLabel* TopLine = nullptr;
  QLabel* Position = nullptr;
  QLabel* WZero = nullptr;
  QLabel* Offset = nullptr;
  QLabel* StartFrame = nullptr;
  QPushButton* ModeButton = nullptr;
  QCheckBox* AutoClrn = nullptr;
  QCheckBox* FocusAtWpz = nullptr;
};
