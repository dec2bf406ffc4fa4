#pragma once
// What runs when a positioning move of a task has ended: the stored next action of the chain.
// The actions themselves (NEXTACTION_MPOSSTART .. NEXTACTION_SWTOOLCORR) are the link's codes,
// which its log names.

#include <cstdint>

#include "link/protocol/mx_codes.h"

enum : int32_t { NEXTACTION_NONE = 0 };

// The log name after "NEXTACTION_": "UNKNOWN" for 0 and for 14 or more.
const char* NextActionName(int32_t action);
