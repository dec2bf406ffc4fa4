#pragma once
// The workpiece zero point as the main frame keeps it: always on the step grid of the machine's
// dividers, checked against the machine's range when loaded, and written to the state file the
// moment it changes, so that an unexpected end of the program never loses it.

#include "common/config/ini_state.h"

// The point snapped to the zero point's step grid of the options in force.
TWpz SnapWpz(const TWpz& p);

// Reads the zero point and the previous one from the state record: missing or malformed values
// are (0, 0, 0) (a malformed one is mended in the file); both are snapped; a previous point outside the machine's range becomes (0, 0, 0)
// silently, the zero point with the range message when the end switches are on. True when
// either was malformed or reset, and the caller writes them back.
bool LoadWpz(TWpz& zero, TWpz& prev);

// Snaps both points in place, stores them with the tool heights and writes the state file; the
// log notes the point in steps and millimetres.
void StoreWpz(TWpz& zero, TWpz& prev, int zToolPosRef, int zToolPosWZeroZ);

// A point the machine answered becomes the zero point by the mode's rules: in relief scanning
// and milling the same point changes nothing; in engraving the same x and y take the new z
// alone, kept in memory; otherwise the zero point becomes the previous one. True when the
// state file must be written.
bool ApplyNewWpz(TWpz& zero, TWpz& prev, const TWpz& p, int mode);
