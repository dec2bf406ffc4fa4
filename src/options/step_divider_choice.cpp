/*
 * Works on divider words that hold one code per axis in a nibble, code n meaning division by 2 to
 * the power n. A choice is written to the main word first, and the engraving tools' words are then
 * derived from it.
 */
#include "options/step_divider_choice.h"

#include <algorithm>

#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"

namespace {

constexpr int kMenuMinZStepLen = 80;
// The engraving tools' codes a choice starts them from: X 1, Y 4, Z 2, A 4.
constexpr int kToolDefaultWord = 0x4241;

}  // namespace

int MaxDividerCode(int axis, int boardIC, int driveIC, int axisSteps,
                   std::optional<int> limitWord) {
  const int board = GetBoardDividerLimits(boardIC, driveIC);
  if (!limitWord) return GetAxisNibble(board, axis);
  int limit = *limitWord;
  LimitStepDividers(limit, board, NO_STEP);
  int n = GetAxisNibble(limit, axis);
  // Only Z goes on to the step-length test: with axisSteps 640 and code 4 the step is 40, too
  // short, and code 3 gives exactly 80, so 3 is returned.
  if (axis != AXIS_Z) return n;
  while (n > 1 && (axisSteps >> n) < kMenuMinZStepLen) --n;
  return std::max(n, 1);
}

std::string DividerText(int axis, int word) {
  // Adding 0 to 2 to 'X' gives X, Y or Z; a code of 3 is shown as divider 8.
  const char letter = static_cast<char>('X' + axis);
  return std::string(1, letter) + "/" + std::to_string(1 << GetAxisNibble(word, axis));
}

void ApplyMainDividerChoice(TOptions& o, int axis, int code) {
  SetAxisNibble(o.HStep, axis, code);
  if (axis == AXIS_Y) SetAxisNibble(o.HStep, AXIS_A, code);
  const int stepLen = axis == AXIS_Z ? o.StepZ : NO_STEP;
  for (int* word : {&o.HStepImpact, &o.HStepLaser}) {
    // The default goes in before the lowering, so a tool code cut down by an earlier choice can
    // rise again.
    SetAxisNibble(*word, axis, GetAxisNibble(kToolDefaultWord, axis));
    if (axis == AXIS_Y) SetAxisNibble(*word, AXIS_A, GetAxisNibble(kToolDefaultWord, AXIS_A));
    LowerAxisNibble(*word, o.HStep, stepLen, axis);
  }
}
