/*
 * Answers which G and M numbers the dialect takes, turns a plane of axes into one of drive slots,
 * and logs unknown codes. The log line first passes a per-thread flag that a scoped object sets,
 * so muting one thread leaves the others' lines alone.
 */
#include "toolpath/gcode/gcode_words.h"

#include <cstdio>

#include "common/log/log.h"
#include "document/seams/work_thread_services.h"
#include "toolpath/gcode/drive_slots.h"

bool IsGCodeSupported(int number, char letter) {
  if (letter == 'G') {
    switch (number) {
      case 0: case 1: case 2: case 3: case 4: case 5: case 17: case 18: case 19:
      case 20: case 21: case 70: case 71: case 74: case 90: case 91: case 97:
        return true;
      default:
        return false;
    }
  }
  if (letter == 'M') {
    switch (number) {
      case 0: case 1: case 2: case 3: case 4: case 5: case 8: case 9: case 30:
        return true;
      default:
        return false;
    }
  }
  return false;
}

int MapPlaneToDrives(int plane) {
  int first = 0, second = 0;
  switch (plane) {
    case 17: first = 0; second = 1; break;
    case 18: first = 0; second = 2; break;
    case 19: first = 1; second = 2; break;
    default: return 17;
  }
  const TDriveSlots slots = GetDriveSlots();
  const int a = slots.OfAxis[first], b = slots.OfAxis[second];
  // Ordered, since swapping the two slots keeps the plane: axes 0 and 1 in slots 2 and 0 give 18.
  const int lo = a < b ? a : b, hi = a < b ? b : a;
  if (lo == 0 && hi == 2) return 18;
  if (lo == 1 && hi == 2) return 19;
  return 17;
}

namespace {

thread_local bool tLogMuted = false;

}  // namespace

TGCodeLogMute::TGCodeLogMute() : Was(tLogMuted) { tLogMuted = true; }

// Puts back the earlier value, so the end of an inner mute leaves an outer one in force.
TGCodeLogMute::~TGCodeLogMute() { tLogMuted = Was; }

void LogUnsupportedCode(char letter, int number) {
  if (tLogMuted || !IsLogOn()) return;
  char line[48];
  std::snprintf(line, sizeof line, "Unknown G-code: %c%d\n", letter, number);
  WorkThreadServices().LogUi(line);
}
