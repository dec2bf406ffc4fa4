#pragma once
// CSurfMaskDlg: the modeless "Mask" dialog of the "3D Surface scanner" panel: the slope angle
// and range of the detail mask, each change starting the worker again, its results applied to
// the relief picture every 300 ms; "Clear" sets the angle to 0, "Exit" closes it.

#include <QDialog>
#include <functional>

class CLstEdit;
class QTimer;

enum : int { IDC_MASK_ANGLE = 1287, IDC_MASK_RANGE = 1288 };

class CSurfMaskDlg : public QDialog {
  Q_OBJECT
 public:
  // applied runs after each result applied to the relief.
  CSurfMaskDlg(QWidget* frame, std::function<void()> applied);

  // The result of a finished worker into the relief; true when there was one.
  bool ApplyResult();
  // Takes the edit's text as typed; reformat shows the stored value in its format.
  void TakeEdit(int controlId, bool reformat);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void OnClear();
  CLstEdit* Angle;
  CLstEdit* Range;
  QTimer* Timer104;
  std::function<void()> Applied;
};
