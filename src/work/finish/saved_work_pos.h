#pragma once
// Where the loaded work state left the tool, as a move target relative to the workpiece zero
// point.

#include <cstdint>

// The saved position of the loaded work state minus the workpiece zero point (steps); false
// when no work state is loaded.
bool GetSavedWorkPos(int32_t& x, int32_t& y, int32_t& z);
