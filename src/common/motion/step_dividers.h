#pragma once
// Packed step-divider words, their limits per controller board, and board indexes.

#include <array>

class TOptions;

enum : int { AXIS_X = 0, AXIS_Y = 1, AXIS_Z = 2, AXIS_A = 3 };
constexpr int NO_STEP = -1;  // "no step length given" for the divider helpers

inline int GetAxisNibble(int word, int axis) { return (word >> (4 * axis)) & 0xF; }
inline bool IsValidDividerCode(int code) { return (code >= 0 && code <= 4) || code == 15; }

// The word of the largest codes allowed per axis: 0x1111 for (0, 2), 0x4344 for family 1,
// 0x3233 otherwise.
int GetBoardDividerLimits(int boardIC, int driveIC);

void SetAxisNibble(int& word, int axis, int code);
bool LowerAxisNibble(int& word, int limits, int stepLen, int axis);
bool LimitStepDividers(int& word, int limits, int stepZ);
void GetAxisShiftDiff(int a, int b, std::array<int, 4>& diff);
// Per axis, HStep's code minus the work divider word's (HStepLaser while lasering, else
// HStepImpact); refreshed whenever the configuration or the engraving tool changes.
extern std::array<int, 4> gToolShiftDiff;
bool QuantizeRampLength(int& lengthMkm, const TOptions& o, bool useX);

int GetBoardIndex(int boardIC, int driveIC);
bool BoardIndexToIc(int index, int& boardIC, int& driveIC);
constexpr int N_BOARD_NAMES = 5;
extern const char* const BoardNames[N_BOARD_NAMES];  // K31, K32, M31, M32, ???

// The no-limit Z value of IsZBelowLimit.
constexpr int Z_NO_LIMIT = 1000000;
bool IsZBelowLimit(int zSteps, bool allowNoLimit);
int GetImpactDefaultValue();
