#pragma once
// What runs when a positioning move of a task has ended: the stored next action of the chain.
// The values NEXTACTION_MPOSSTART .. NEXTACTION_SWTOOLCORR are the protocol codes' own
// (link/wire/mx_codes.h), so that the log and the work execution share one table; a second
// enumeration of the same names here would clash wherever both are seen.

#include <cstdint>

#include "link/wire/mx_codes.h"

enum : int32_t { NEXTACTION_NONE = 0 };

// The log name after "NEXTACTION_": "UNKNOWN" for 0 and for 14 or more.
const char* NextActionName(int32_t action);
