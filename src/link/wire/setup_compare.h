#pragma once
// The comparison of the controller's setup block with the options after an INFO exchange:
// nine words of difference bits (the SETDIF words of the worker), one bit per setting or group
// of settings, which the options dialog and the magnet test read.

#include <array>
#include <cstdint>

#include "common/options/options_record.h"
#include "common/setup/setup_state.h"

using TSetDifWords = std::array<int32_t, 9>;

// Fills words (cleared first) with the settings of o that differ from s. The laser-type
// dependent rows compare the CO2 or diode field by s's laser type when settingsFromMx, else by
// o's. Word 2 (level control) is compared only with zctlCompare. Non-zero when any bit is set.
int CompareSetup(const TOptions& o, const TSetupState& s, bool zctlCompare, bool settingsFromMx,
                 TSetDifWords& words);
