#pragma once
// The waiting-state exchange of a vector command (MCMD_VECTOR): the start frame the controller
// asks for decides between ACT_VEC with a block of up to 20 entries of the toolpath or of the
// contour, and ACT_NULL; a block that resumes a paused job begins with the lead-in commands
// and the rest of the paused move.

#include <cstdint>

#include "link/work_loop/wait_exchange.h"

// Builds and sends the action on the locals; act receives the action code sent. False when the
// link failed or the block could not be built (protocol error kept in the link).
bool ProcessWaitVector(TWaitLocals& l, uint8_t& act);
