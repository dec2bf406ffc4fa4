#pragma once
// What runs when a positioning move of a task has ended: the stored next action of the chain.

#include <cstdint>

#include "link/protocol/mx_codes.h"

// The chain's actions NEXTACTION_MPOSSTART (1) .. NEXTACTION_SWTOOLCORR (13) are the machine
// link's (mx_codes.h), which logs them; 0 is "none".
enum : int32_t { NEXTACTION_NONE = 0 };

// The log name after "NEXTACTION_": "UNKNOWN" for 0 and for 14 or more.
const char* NextActionName(int32_t action);
