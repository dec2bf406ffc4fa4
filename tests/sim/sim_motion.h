#pragma once
// How the simulated machine's tool moves when it takes an action: by the relative steps of a
// raster row or a move, and into its reference switches. The switches sit at the machine's
// zero on every axis: X and Y at their low end, Z at its top. A move that may meet a switch
// without error (AF_ESW_NOERR) and runs towards it past the switch stops there; a reference
// run is such moves into all three switches, after which the machine stands at 0, 0, 0 and
// knows its reference point.

#include <cstdint>

#include "link/wire/mx_state.h"
#include "link/wire/work_loop_data.h"

// Bits of the switches met, one per axis.
enum : uint32_t { SIM_SWITCH_X = 0x1, SIM_SWITCH_Y = 0x2, SIM_SWITCH_Z = 0x4 };
inline constexpr uint32_t SIM_SWITCH_ALL = SIM_SWITCH_X | SIM_SWITCH_Y | SIM_SWITCH_Z;

// Moves the state's position by a row (ACT_LINE), a move (ACT_MOVE) or a scan row's drive
// (ACT_SCAN, X and Y only); other actions do not move the tool. Returns the switches the action met.
uint32_t SimMoveTool(TMxState& state, uint8_t act, const TActData& data);
