#pragma once
// The first half of the waiting-state exchange: the controller's request read into the
// exchange's locals, the check that the controller took the frames the PC sent, and the pause
// and resume events the request carries. All on the locals; failures stay in the link.

#include "link/work_loop/wait_exchange.h"

// Reads the 36-byte request; a relief base in it (M_RIBASE) is kept in the worker and taken
// out of the state. The local status takes WFrame and the state. False when the read failed.
bool ReadWaitRequest(TWaitLocals& l);

// An engraving controller that did not take the frame before WFrame: one or two frames off,
// WFrame follows the controller (logged) and the status takes that frame's position; three or
// more, or a frame that cannot be read, is protocol error 1. Skipped on the first request.
void CheckRequestFrame(TWaitLocals& l);

// The pause event of the request word (negative with a non-zero low half) applied to the local
// pause block, and the raster or vector pause flag set while the controller stands paused.
void ApplyPauseEvent(TWaitLocals& l);
