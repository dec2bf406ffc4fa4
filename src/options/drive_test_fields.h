#pragma once
// The drive test dialog's fields apart from its window. They edit the options in force
// directly, always in millimetres, as their labels say, whatever the unit setting: a stroke of
// 100 mm is 100 mm on an inch machine too.

#include <array>
#include <string>

class TOptions;

// The numeric fields in the order OK reads and checks them.
enum TDriveTestField : int {
  DTF_LENGTH,       // mm, 1..1000 (stored in micrometres)
  DTF_PASSES,       // 1..10000
  DTF_START_V,      // mm/s, 0.05..50 (stored in micrometres per second)
  DTF_MAX_V,        // mm/s, 0.05..500 (stored in micrometres per second)
  DTF_ACCEL,        // mm/s2, 10..10000
  DTF_REF_VOLTAGE,  // 0..127, the first byte of the axis's drive pair
  DTF_COUNT
};

using TDriveTestTexts = std::array<std::string, DTF_COUNT>;

// The fields' texts for the axis (0..2) from the record.
TDriveTestTexts FormatDriveTestFields(const TOptions& o, int axis);
// OK: the axis and its first direction (0 forward, 1 backward) are stored, then each field in
// turn; the first that is no number or out of range stops the store and is returned (838 and the
// focus go to it), the fields before it stored. DTF_COUNT when every field was stored.
int StoreDriveTestFields(TOptions& o, int axis, int direction, const TDriveTestTexts& texts);
// Reset: the length, the passes and the axis's start and maximum velocity, acceleration and
// reference voltage take a new record's values; the axis and the directions stay.
void ResetDriveTestValues(TOptions& o, int axis);
// The axis's drive settings (start velocity, acceleration, maximum velocity, reference voltage)
// differ between the records: the controller's setup must be written.
bool DriveTestSettingsChanged(const TOptions& before, const TOptions& after, int axis);
