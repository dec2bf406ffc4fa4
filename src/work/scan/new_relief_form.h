#pragma once
// "Create releif" apart from its window: the size, step and feed of a new relief scan as typed
// in the display unit, their checks, the feed recommended for a step and the working time the
// scan will take. Lengths are kept in mm, steps also in 1/16000 mm.

#include <cstdint>
#include <string>

#include "common/options/options_record.h"

// The field a refusal puts the focus on.
enum class TNewReliefField { None, Width, Height, Step, Feed };

// What OK found: the field to fix and the message to show (838, or 410 with its text).
struct TNewReliefRefusal {
  TNewReliefField Field = TNewReliefField::None;
  int MessageId = 0;
  // The whole text: for 838 with the field's label and the range it takes, for 410 with the
  // largest width and the unit.
  std::string Text;
};

class TNewReliefForm {
 public:
  // Starts from the options' scan settings; the step limits follow the X motor step.
  explicit TNewReliefForm(const TOptions& options);

  TSurfScanOpt Scan;
  bool Inches = false;
  int VMax = 0;
  // The step's quantum (two X motor steps), its smallest and largest value, 1/16000 mm.
  int Quantum = 0, MinStep = 0, MaxStep = 0;

  // The fields' texts in the display unit.
  std::string WidthText() const;
  std::string HeightText() const;
  std::string StepText() const;
  std::string FeedText() const;
  // The arrow step of width and height, and of the step (a quantum), in the display unit.
  double SizeArrowStep() const;
  double StepArrowStep() const;

  // Each takes a typed value when it passes its check (the width and height snapped to the
  // step, the step to its quantum and then within MinStep..MaxStep); false leaves the setting
  // as it was.
  bool TakeWidth(const std::string& text);
  bool TakeHeight(const std::string& text);
  bool TakeStep(const std::string& text);
  bool TakeFeed(const std::string& text);

  // The step text changed: when it is a step of (0, 1] mm, the feed recommended for it
  // (feedOut) and its line; false leaves the line as it was.
  bool Recommend(const std::string& stepText, int& feedOut, std::string& line) const;

  // The working time of the scan as the settings stand, " %02d : %02d : %02d".
  std::string WorkTimeText() const;

  // OK's checks in order: step and feed, then width and height, then the width in cells the
  // controller can take. A refusal names its field; none stores nothing yet.
  TNewReliefRefusal Check(const std::string& width, const std::string& height,
                          const std::string& step, const std::string& feed);
  // The settings go back to the options' block (the ellipse off).
  void Store(TOptions& options) const;
  // Reset: step 0.1 mm, scan feed 4000, the sizes snapped to that step.
  void Reset();

 private:
  bool ParseLength(const std::string& text, double& mm) const;
  // 838 for the field, naming it and its range in the display unit.
  TNewReliefRefusal WrongValue(TNewReliefField field) const;
};

// Width and height snapped to a step: kept within [step, 2500] mm, then up to the next multiple
// of the step, a remainder of up to 0.1 mm being dropped.
double SnapToStep(double mm, double stepMm);
// The scan's working time in ms with the settings and the options' drives.
int64_t EstimateReliefScanTime(const TSurfScanOpt& scan, const TOptions& options);
