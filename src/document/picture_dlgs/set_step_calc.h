#pragma once
// The "Change step" dialog's rule, apart from its window: the new raster step of a layer is
// typed in millimetres or stepped by the up-down arrows, and always lands on the machine's Y
// motor step grid, since every engraved row lies on a step of the Y motor.

#include <optional>
#include <string>

// The steps the dialog takes, in 1/16000 mm (0.01 to 0.8 mm).
constexpr int MIN_SET_STEP = 160;
constexpr int MAX_SET_STEP = 12800;

class TSetStepCalc {
 public:
  // The layer's step and the Y motor step unit, both in 1/16000 mm; the new step starts as
  // the current one.
  TSetStepCalc(int currentStep, int unit);

  int CurrentStep() const { return Current; }
  int NewStep() const { return New; }

  // Takes a step in mm (none: the text was no number): rounded to 1/16000 mm, it must lie in
  // 160..12800, and is then snapped to the unit as RoundCpStep does (a tie goes down). A step
  // refused shows "Wrong value, please correct" with showError and gives false; without it the
  // last valid step stays (true).
  bool SetNewStep(std::optional<double> mm, bool showError);

  // The step in mm an arrow gives from the edit's text: one unit up or down, kept within 0.01
  // to 0.8 mm; none when the text is no number.
  std::optional<double> ArrowStep(const std::string& text, bool up) const;

  // A step as the edits show it ("%.3lf" mm) and as a resolution ("%.2lf pix/cm").
  static std::string StepText(int step);
  static std::string ResolutionText(int step);

 private:
  int Current;
  int Unit;
  int New;
};
