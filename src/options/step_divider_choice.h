#pragma once
// The step-divider menu of an axis: which dividers the board allows, and what a choice does to
// the divider words.

#include <optional>
#include <string>

class TOptions;

constexpr int N_DIVIDER_CHOICES = 5;  // 1, 2, 4, 8, 16: codes 0..4

// The largest code the menu offers: the limit word (itself limited to the board's) or else the
// board's word gives it; for Z with a limit word it is lowered while a Z step (axisSteps
// shifted right by it) is shorter than 80 fine units, but stays at least 1.
int MaxDividerCode(int axis, int boardIC, int driveIC, int axisSteps, std::optional<int> limitWord);

// The button's text, "%c/%d": the axis letter and the divider of the word's code.
std::string DividerText(int axis, int word);

// The main page's choice: the axis code of HStep (for Y the A code too) becomes the choice;
// the engraving tools' words take the axis' default code and come down to what HStep allows.
void ApplyMainDividerChoice(TOptions& o, int axis, int code);
