/*
 * Keeps the axis step dividers, packed as one four-bit code per axis in a word, within what the
 * board and the Z step allow, and converts lengths and depths to whole divided steps. Limits come
 * from GetBoardDividerLimits as a word of the same layout, and LimitStepDividers lowers the codes
 * axis by axis. The ramp and Z checks shift a step length right by its code before counting steps.
 */
#include "common/motion/step_dividers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/motion/accel_ramp.h"
#include "common/frame/main_frame.h"
#include "common/options/options_record.h"

std::array<int, 4> gToolShiftDiff{};

const char* const BoardNames[N_BOARD_NAMES] = {"K31", "K32", "M31", "M32", "???"};

namespace {

constexpr int N_AXES = 4;
// The Z code is lowered until a Z step still spans this many fine units.
constexpr int MIN_Z_STEP_LEN = 80;
// Fine units (1/16000 mm) per micrometre.
constexpr int64_t FINE_PER_MKM = 16;
// The Z step length assumed without a main frame.
constexpr int DEFAULT_Z_STEP_LEN = 400;

bool IsAxis(int axis) { return axis >= 0 && axis < N_AXES; }

int WantedCode(int limits, int stepLen, int axis) {
  int code = GetAxisNibble(limits, axis);
  if (axis != AXIS_Z || stepLen == NO_STEP) return code;
  // A Z limit of 0 is raised to 1. Otherwise limit 3 with step 400 gives 50, below 80, so the code
  // drops to 2, where the step is 100.
  if (code == 0) return 1;
  while (code > 1 && (stepLen >> code) < MIN_Z_STEP_LEN) --code;
  return code;
}

}  // namespace

int GetBoardDividerLimits(int boardIC, int driveIC) {
  // The lowest digit is X: here X 4, Y 4, Z 3 and A 4.
  if (boardIC == 1) return 0x4344;
  if (boardIC == 0 && driveIC == 2) return 0x1111;
  return 0x3233;
}

void SetAxisNibble(int& word, int axis, int code) {
  if (!IsAxis(axis) || !IsValidDividerCode(code)) return;
  int shift = 4 * axis;
  // Clears the old code before setting the new one: 0x3233 with axis 2 and code 1 becomes 0x3133.
  word = (word & ~(0xF << shift)) | (code << shift);
}

bool LowerAxisNibble(int& word, int limits, int stepLen, int axis) {
  if (!IsAxis(axis)) return false;
  int wanted = WantedCode(limits, stepLen, axis);
  // Codes are only ever lowered here; one already at or below the limit stays.
  if (wanted >= GetAxisNibble(word, axis)) return false;
  SetAxisNibble(word, axis, wanted);
  // The A axis steps with the Y divider.
  if (axis == AXIS_Y) SetAxisNibble(word, AXIS_A, wanted);
  return true;
}

bool LimitStepDividers(int& word, int limits, int stepZ) {
  bool lowered = LowerAxisNibble(word, limits, NO_STEP, AXIS_X);
  // The |= evaluates its call even after an earlier axis was lowered, so no axis is skipped.
  lowered |= LowerAxisNibble(word, limits, NO_STEP, AXIS_Y);
  lowered |= LowerAxisNibble(word, limits, stepZ, AXIS_Z);
  return lowered;
}

void GetAxisShiftDiff(int a, int b, std::array<int, 4>& diff) {
  for (int axis = 0; axis < N_AXES; ++axis) {
    int ca = GetAxisNibble(a, axis);
    int cb = GetAxisNibble(b, axis);
    // Codes 3 and 1 give 2, while a valid 1 against 3 gives 0; a negative difference can come only
    // from an invalid first code.
    diff[static_cast<size_t>(axis)] = (IsValidDividerCode(ca) && ca < cb) ? 0 : ca - cb;
  }
}

bool QuantizeRampLength(int& lengthMkm, const TOptions& o, bool useX) {
  int64_t sx = o.StepX >> GetAxisNibble(o.HStep, AXIS_X);
  int64_t sy = o.StepY >> GetAxisNibble(o.HStep, AXIS_Y);
  // Without a step length there are no whole steps to round to.
  if (sx <= 0 || (!useX && sy <= 0)) return false;

  int64_t length = lengthMkm;
  int64_t nx = FINE_PER_MKM * length / sx;
  int64_t steps = nx;
  int64_t governing = sx;
  if (!useX) {
    int64_t ny = FINE_PER_MKM * length / sy;
    steps = std::max(nx, ny);
    // The axis with more steps in the length is the one that reaches MAX_RAMP_STEPS first, so its
    // step sets the cap.
    governing = nx >= ny ? sx : sy;
  }
  if (steps > MAX_RAMP_STEPS) {
    length = std::llround(static_cast<double>(governing) * MAX_RAMP_STEPS * 0.0625);
  }
  int64_t s = useX ? sx : sy;
  // The integer division must come before the multiplication to drop the partial step. With s =
  // 400, 1010 micrometres is 40 whole steps, which gives 1000.
  length = FINE_PER_MKM * length / s * s / FINE_PER_MKM;

  bool changed = length != lengthMkm;
  lengthMkm = static_cast<int>(length);
  return changed;
}

int GetBoardIndex(int boardIC, int driveIC) {
  if (boardIC == 0) return driveIC == 2 ? 1 : 0;
  if (boardIC == 1 && driveIC == 0) return 2;
  if (boardIC == 1 && driveIC == 1) return 3;
  // Unlisted pairs fall back to index 0, so BoardIndexToIc need not return the pair that went in.
  return 0;
}

bool BoardIndexToIc(int index, int& boardIC, int& driveIC) {
  static constexpr int IC[4][2] = {{0, 0}, {0, 2}, {1, 0}, {1, 1}};
  if (index < 0 || index > 3) {
    boardIC = 0;
    driveIC = 0;
    return false;
  }
  boardIC = IC[index][0];
  driveIC = IC[index][1];
  return true;
}

bool IsZBelowLimit(int zSteps, bool allowNoLimit) {
  // Tested before the sign and depth checks so that the marker passes whatever the limit is.
  if (allowNoLimit && zSteps == Z_NO_LIMIT) return true;
  if (zSteps >= 0) return false;
  int zs = DEFAULT_Z_STEP_LEN;
  if (gMainFrame) zs = XOptions.StepZ >> GetAxisNibble(XOptions.HStep, AXIS_Z);
  // A Z step of no length gives no depth in steps; nothing below zero is then within it.
  if (zs <= 0) return false;
  double depthMkm = XOptions.ZCtl.Val[ZCTL_Z_LIMIT_FIELD];
  // A depth of 10000 micrometres with zs = 400 is 400 steps: -400 passes and -401 does not.
  int64_t limit = std::llround(depthMkm / 1000.0 * 16000.0 / zs);
  return zSteps >= -limit;
}

int GetImpactDefaultValue() { return (gMainFrame && XOptions.IsLaserEngrave) ? 0 : 1500; }
