#pragma once
// The rule of the numeric edit boxes (CLstEdit, common/ui/lst_edit.h) without the window: how a
// box reads its text, steps the value up or down with the arrow keys or the wheel, snaps it to
// the step, keeps it in range and writes it back with its printf format.

#include <optional>
#include <string>

// Option bits of a numeric edit box.
enum : unsigned {
  NUMEDIT_STEP_KEYS = 1,   // the Up and Down keys and the wheel step the value
  NUMEDIT_SNAP = 2,        // a stepped value lands on a multiple of the step
  NUMEDIT_LAYER_STEP = 4,  // the step is a length of the current layer (CLstEditCp)
};

// What one box does with its value. A box never configured has the range 0..0 and so shows 0
// after any step.
struct TNumberEditParams {
  unsigned Options = NUMEDIT_STEP_KEYS;
  double Min = 0;
  double Max = 0;
  double Step = 1;
  double CtrlStep = 1;  // the step while Ctrl is held
  // A printf format with one conversion; its last character decides the kind of number: 'd'
  // integer, 'x' or 'X' hexadecimal integer, anything else floating point. A format of any
  // length works.
  std::string Format = "%d";
  // With a change callback the box does not limit the value to the range: the callback does
  // what the range would.
  bool HasCallback = false;
};

bool IsIntegerFormat(const std::string& format);
bool IsHexFormat(const std::string& format);

// The number at the start of the text (after blanks), as scanf reads it: hexadecimal (an
// optional "0x", taken as a 32-bit signed value) or a floating-point number; none when the text
// does not start with one. Only the first 80 characters are read.
std::optional<double> ParseEditNumber(const std::string& text, bool hex);

// The value written with the format: truncated toward zero for an integer format. A format
// that is not one printf conversion of a number, with any other text around it, is replaced by
// "%d" or "%g", so that no format can read what was not passed.
std::string FormatEditNumber(double value, const std::string& format);

// Value plus count steps of the signed step; with snap the result lands on a multiple of the
// step: a value within a thousandth of the step of a multiple goes to it, any other to the
// multiple before it in the step's direction (so a value between two multiples moves to the
// next one in that direction). A step of 0 leaves the value.
double StepEditValue(double value, double signedStep, int count, bool snap);

// One step of a box: the value read from the text, the new value and the new text.
struct TEditStep {
  double Old = 0;
  double New = 0;
  std::string Text;
};

// Steps the box's text down or up count times by the step (the box's step or Ctrl step, as
// its caller chose); none when the text is not a number (the text then stays).
std::optional<TEditStep> StepEditText(const std::string& text, const TNumberEditParams& params,
                                      double step, bool down, int count);
