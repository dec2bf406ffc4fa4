/*
 * Describes the motor page as a table of fields and handles each by its kind. The table's order is
 * the reading order: ReadMotorFields walks it, skips what MotorFieldEnabled rules out, and parses
 * and stores one field before going on to the next. Velocities are converted between mm/s and
 * micrometres per second; drive bytes and accelerations are whole numbers both shown and stored.
 */
#include "options/motor_fields.h"

#include "common/options/options_record.h"
#include "options/field_parse.h"
#include "options/opt_page_format.h"

namespace {

constexpr int kVoltageMax = 127, kThresholdMax = 31;
constexpr int kStartMaxMkm = 50000, kVMaxMkm = 500000;

}  // namespace

const std::vector<TMotorField>& MotorFields() {
  // Each row has either a drive byte or an option pointer, never both, and the format and store
  // functions choose by Byte. Byte 5 must stay after bytes 2 and 3, because reading it triggers
  // the copy of the Y pair.
  static const std::vector<TMotorField> fields = {
      {1870, MOTOR_VOLTAGE, 0, 0, nullptr},
      {1893, MOTOR_THRESHOLD, 1, 1, nullptr},
      {1877, MOTOR_VOLTAGE, 2, 2, nullptr},
      {1895, MOTOR_THRESHOLD, 3, 3, nullptr},
      {1885, MOTOR_VOLTAGE, 4, 4, nullptr},
      {1897, MOTOR_THRESHOLD, 5, 5, nullptr},
      {1576, MOTOR_START, 8, -1, &TOptions::MillVStart_X},
      {1578, MOTOR_START, 9, -1, &TOptions::MillVStart_Y},
      {1580, MOTOR_START, 10, -1, &TOptions::MillVStart_Z},
      {1568, MOTOR_ACCEL, 11, -1, &TOptions::MillAMax_X},
      {1570, MOTOR_ACCEL, 12, -1, &TOptions::MillAMax_Y},
      {1572, MOTOR_ACCEL, 13, -1, &TOptions::MillAMax_Z},
      {1567, MOTOR_VMAX, 14, -1, &TOptions::MillVMax_X},
      {1569, MOTOR_VMAX, 15, -1, &TOptions::MillVMax_Y},
      {1571, MOTOR_VMAX, 16, -1, &TOptions::MillVMax_Z},
      {1575, MOTOR_VMAX, 20, -1, &TOptions::MillVFast},
  };
  return fields;
}

// A field ruled out here is skipped on reading and keeps the record's value.
bool MotorFieldEnabled(const TMotorField& f, int boardIC, int driveIC) {
  switch (f.Kind) {
    case MOTOR_VOLTAGE:
    case MOTOR_THRESHOLD: return boardIC == 1 && driveIC == 1;
    case MOTOR_START:
    case MOTOR_ACCEL: return boardIC == 1;
    case MOTOR_VMAX: break;
  }
  return true;
}

std::string FormatMotorField(const TMotorField& f, const TOptions& o) {
  if (f.Byte >= 0) return std::to_string(o.MDrive[static_cast<size_t>(f.Byte)]);
  const int v = o.*f.Field;
  if (f.Kind == MOTOR_ACCEL) return std::to_string(v);
  // A stored 12500 shows as 12.50.
  return FormatNumber("%.2f", v / 1000.0);
}

std::optional<int> ParseMotorField(const TMotorField& f, const std::string& text) {
  switch (f.Kind) {
    case MOTOR_VOLTAGE:
    case MOTOR_THRESHOLD: {
      const auto v = ReadWhole(text);
      const int max = f.Kind == MOTOR_VOLTAGE ? kVoltageMax : kThresholdMax;
      // Both limits fit a byte, so the cast in StoreMotorField loses nothing of a value accepted
      // here.
      if (!v || *v < 0 || *v > max) return std::nullopt;
      return v;
    }
    case MOTOR_START: return ParseStepFieldValue(text, kStartMaxMkm);
    case MOTOR_ACCEL: return ParseCountFieldValue(text);
    case MOTOR_VMAX: return ParseStepFieldValue(text, kVMaxMkm);
  }
  return std::nullopt;
}

void StoreMotorField(const TMotorField& f, TOptions& o, int value) {
  if (f.Byte >= 0)
    o.MDrive[static_cast<size_t>(f.Byte)] = static_cast<uint8_t>(value);
  else
    o.*f.Field = value;
}

// These are in the shown unit, so the 50 of a start velocity matches kStartMaxMkm of 50000; a
// limit changed in one place has to change in the other.
TMotorArrows MotorFieldArrows(const TMotorField& f) {
  switch (f.Kind) {
    case MOTOR_VOLTAGE: return {0, kVoltageMax, 1, 10, "%d"};
    case MOTOR_THRESHOLD: return {0, kThresholdMax, 1, 10, "%d"};
    case MOTOR_START: return {0.05, 50, 0.1, 1, "%.2f"};
    case MOTOR_ACCEL: return {10, 10000, 10, 100, "%d"};
    case MOTOR_VMAX: break;
  }
  return {0.05, 500, 0.1, 1, "%.2f"};
}

void CopyYDrivePair(TOptions& o) {
  // No row of the table names bytes 6 and 7, so reading the page sets them only through this copy.
  o.MDrive[6] = o.MDrive[2];
  o.MDrive[7] = o.MDrive[3];
}
