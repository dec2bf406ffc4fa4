/*
 * Inverts the drive-to-axis map: {1, 0, 2} gives X slot 1, Y slot 0 and Z slot 2.
 */
#include "toolpath/gcode/drive_slots.h"

#include "common/options/options_record.h"

TDriveSlots GetDriveSlots() {
  TDriveSlots s{{-1, -1, -1}};
  const auto& map = XOptions.MillDriveMap;
  for (int drive = 0; drive < 3; ++drive) {
    const int axis = map[drive];
    // A slot still at -1 is free, so an axis named twice is caught here.
    if (axis < 0 || axis > 2 || s.OfAxis[axis] >= 0) return TDriveSlots{{0, 1, 2}};
    s.OfAxis[axis] = drive;
  }
  return s;
}
