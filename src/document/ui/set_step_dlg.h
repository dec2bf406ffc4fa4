#pragma once
// Dialog 667 "Change step": the new raster step of a layer, typed in millimetres or stepped by
// the up-down arrows one Y motor step unit at a time; the dialog keeps it on that grid
// (TSetStepCalc, document/picture_dlgs/set_step_calc.h).

#include <QDialog>

#include "document/picture_dlgs/set_step_calc.h"

class CLstEdit;
class QToolButton;

class CDlgSetStep final : public QDialog {
  Q_OBJECT
 public:
  enum : int {
    IDC_CUR_STEP = 1814,
    IDC_CUR_RESOLUTION = 1810,
    IDC_NEW_STEP = 1812,
    IDC_UPDOWN = 1813,
    IDC_NEW_RESOLUTION = 1811,
  };

  // The current step and the Y motor step unit, in 1/16000 mm.
  CDlgSetStep(QWidget* parent, int currentStep, int unit);
  ~CDlgSetStep() override;

  // After OK: the new step in 1/16000 mm, on the grid.
  int NewStep() const { return Calc.NewStep(); }

  // Takes a step in mm, given (useValue) or read from the edit, and shows it snapped; false
  // when it is refused with showError (the message shown, nothing changed).
  bool SetNewStep(double value, bool useValue, bool showError);

  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowNewStep();
  void OnArrow(bool up);

  TSetStepCalc Calc;
  CLstEdit* Edit = nullptr;
};
