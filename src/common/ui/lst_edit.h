#pragma once
// CLstEdit: the numeric edit box of the panels and dialogs. The operator types a number, or
// steps it with the Up and Down keys and the mouse wheel (a larger step while Ctrl is held);
// the box can snap the value to multiples of the step, keeps it within its range and shows it
// with its printf format. The rule itself is common/frame/number_stepping.h.
//
// Every box is configured with SetParams in its dialog's set-up; one never configured steps to
// 0 (its range is 0..0).

#include <QLineEdit>
#include <functional>
#include <string>

#include "common/frame/number_stepping.h"

class CLstEdit : public QLineEdit {
  Q_OBJECT
 public:
  // Called after each step with the value read, the new value (already shown), whether Ctrl
  // was held and whether the step went down; its result is StepValue's. With a callback the
  // box does not limit the value to its range.
  using TCallback = std::function<int(double oldValue, double newValue, bool ctrl, bool down)>;

  explicit CLstEdit(QWidget* parent = nullptr);

  // options: NUMEDIT_* bits; format: a printf format of one number (its last character
  // decides the kind: 'd' integer, 'x'/'X' hexadecimal, else floating point), of any length.
  void SetParams(unsigned options, double min, double max, double step, double ctrlStep,
                 std::string format, TCallback callback = {});
  const TNumberEditParams& Params() const { return ParamsValue; }

  // The step: the Ctrl step while Ctrl is held, else the step. Boxes whose step follows
  // something else override it.
  virtual double GetStep(bool ctrl) const;

  // Steps the shown value count times up or down: the callback's result, 0 without one;
  // when the text is no number it stays, and the result is 0 (-1 for an empty text).
  int StepValue(bool down, int count, bool ctrl);

 protected:
  // With NUMEDIT_STEP_KEYS, Up and Down step once; every other key is the edit's.
  void keyPressEvent(QKeyEvent* event) override;
  // With NUMEDIT_STEP_KEYS, each notch away from the user steps up, towards the user down;
  // parts of a notch add up. The wheel never scrolls what lies behind the box.
  void wheelEvent(QWheelEvent* event) override;

 private:
  TNumberEditParams ParamsValue;
  TCallback Callback;
  int WheelRest = 0;
};
