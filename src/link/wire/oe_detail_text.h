#pragma once
// The suffix that follows a controller error's number in the command log and in the error
// message of a failed command: what its detail word adds.

#include <string>

// out becomes "/%02d" of the low four bits of code, 0 when they are above 9 (the fault number
// of a level or magnet sensor).
void FormatSubCode(std::string& out, int code);

// out becomes the suffix of error word err with detail word detail: the sensor errors (3, 4)
// FormatSubCode, the spindle overcurrent (29) ", A = %d", the toolpath and laser-distance
// errors (38, 40) "/%02d", the inverter error (39) "/%03d"; nothing for the others.
void FormatOeDetail(std::string& out, int err, int detail);
