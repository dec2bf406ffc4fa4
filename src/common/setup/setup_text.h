#pragma once
// Text lines of two controller settings, written to the configuration file and the log:
// the 27 named level-control values and the six motor-drive bytes of axes X, Y and Z.

#include <array>
#include <cstdint>
#include <string>

#include "common/setup/setup_state.h"

// "ZCtl = " and the 27 named values separated by ", ", the sensor kind (field 13) as "0x%04X",
// the others as "%d"; the line ends with "\n".
void FormatZCtl(std::string& out, const TZCtlParams& p);

// "MDrive = " and the first six bytes as "0x%02X" in pairs: ", " inside a pair, ",   " between
// pairs; the line ends with "\n".
void FormatMDrive(std::string& out, const std::array<uint8_t, 8>& bytes);
