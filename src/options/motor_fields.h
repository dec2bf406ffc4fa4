#pragma once
// The motor drive page's fields without its window: the drivers' currents per axis (reference
// voltage and overcurrent threshold), the milling moves' start velocities, accelerations and
// maximum velocities, the default fast feed, which of them a board lets the page change, and
// the order in which OK reads them.

#include <optional>
#include <string>
#include <vector>

#include "common/options/options_record.h"

enum TMotorKind : int {
  MOTOR_VOLTAGE,    // a drive byte, 0..127
  MOTOR_THRESHOLD,  // a drive byte, 0..31
  MOTOR_START,      // mm/s shown, micrometres per second stored, 0.05..50
  MOTOR_ACCEL,      // mm/s2, 10..10000
  MOTOR_VMAX        // mm/s shown, micrometres per second stored, 0.05..500
};

struct TMotorField {
  int Control;
  TMotorKind Kind;
  int DifBit;            // its bit of the page's settings-difference word
  int Byte;              // the drive byte (MOTOR_VOLTAGE, MOTOR_THRESHOLD), else -1
  int TOptions::*Field;  // the option (the others), else nullptr
};

constexpr int MOTOR_TYPE_BUTTON = 1947;
constexpr int N_MOTOR_TYPES = 3;  // the machine types a user can choose; 3 is "user defined"

// In the order OK reads them: the drive currents, the start velocities, the accelerations,
// the maximum velocities and the fast feed.
const std::vector<TMotorField>& MotorFields();

// Whether the board lets the page change the field: the currents only with drive kind 1, the
// start velocities and accelerations only on family M (board 1).
bool MotorFieldEnabled(const TMotorField& f, int boardIC, int driveIC);

std::string FormatMotorField(const TMotorField& f, const TOptions& o);
std::optional<int> ParseMotorField(const TMotorField& f, const std::string& text);
void StoreMotorField(const TMotorField& f, TOptions& o, int value);

// Reads the fields the record's board lets the page change from text(control), storing each
// at once; the fourth drive pair follows the Y pair once the currents were all taken. The
// control of the first value refused, or 0; then the machine type is found again.
template <class TText>
int ReadMotorFields(TOptions& o, TText&& text);

// The arrows' settings: minimum, maximum, step, Ctrl step and format.
struct TMotorArrows {
  double Min, Max, Step, CtrlStep;
  const char* Format;
};
TMotorArrows MotorFieldArrows(const TMotorField& f);

// The fourth drive pair (the second Y drive) takes the Y pair.
void CopyYDrivePair(TOptions& o);

template <class TText>
int ReadMotorFields(TOptions& o, TText&& text) {
  for (const TMotorField& f : MotorFields()) {
    if (!MotorFieldEnabled(f, o.BoardIC, o.DriveIC)) continue;
    const auto v = ParseMotorField(f, text(f.Control));
    if (!v) return f.Control;
    StoreMotorField(f, o, *v);
    if (f.Byte == 5) CopyYDrivePair(o);
  }
  o.MDriveType = o.FindDriveTypeDefaults();
  return 0;
}
