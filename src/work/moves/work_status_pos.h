#pragma once
// The display of a command that starts from a known position, and the saved speed of a resumed
// job.

#include <cstdint>

#include "link/wire/mx_state.h"

void SetWorkStatusFromPos(int32_t traceId, int32_t frame, const TMxState& pos);
void RestoreWorkSpeed();
