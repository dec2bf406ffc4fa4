#pragma once
// The words of a G2 or G3 line rewritten for where a transform takes its arc: the plane's
// centre words turned into the new plane's (both always written, so that none depends on an
// offset an earlier line left), the end word across the new plane taken out, the direction
// reversed where the transform turns the plane over, and the radius scaled.

#include <cstdint>
#include <string>

#include "toolpath/gcode/drive_slots.h"
#include "toolpath/transform/arc_place.h"

// An arc as the reader left it after its line.
struct TArcAsRead {
  int Motion = 2;           // 2 or 3
  int Plane = 17;           // drive-slot terms
  int32_t Offsets[3] = {};  // centre offsets in force, by slot
  int32_t Radius = 0;       // the line's R word, G_NONE for an arc by its centre
  bool Inch = false;
};

// What the rewrite did: the motion the line now makes (0 when the arc does not stay round and
// nothing was written) and the slot across the new plane, whose end word is gone.
struct TArcWritten {
  int Motion = 0;
  int NormalSlot = 2;
};

// outMotion is the motion in force in the written program before the line: a line without its
// own G2 or G3 word gets one when the written direction differs from it.
TArcWritten RewriteArcWords(std::string& text, const TSlotMatrix& m, const TDriveSlots& slots,
                            const TArcAsRead& arc, int outMotion);
