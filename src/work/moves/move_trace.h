#pragma once
// A machine move as the short trace of move frames (TR_MOVE) that MCMD_MOVEPOS feeds to the
// controller: the start frame, the reference sequence, the move itself (plain, or lifted over
// the workpiece at a safe Z) and the stop frame.

#include <cstdint>
#include <vector>

#include "common/config/ini_state.h"
#include "link/wire/mx_state.h"
#include "trace/frames/frame.h"
#include "work/exec/work_exec.h"

// Status bits of the machine state: the machine reference point is known; conditions that make
// a position move run the reference sequence first.
constexpr uint32_t MXS_REF_KNOWN = 0x1000;
constexpr uint32_t MXS_NEEDS_REF = 0x3C0;

// Flags of the move frames.
enum : uint16_t {
  MVF_LOCKZ = 0x10,     // Z does not move
  MVF_PAUSE = 0x20,     // a frame without movement before a lifted move, and the end of the
                        // reference sequence
  MVF_RELATIVE = 0x40,  // the machine works without absolute coordinates
  MVF_REF = 0xC0,       // a run of the reference sequence
  MVF_OUTZSW = 0xA0     // the move may leave an end switch
};

// The frames of the move m from the machine state s with the workpiece zero point w, for a
// task on the trace kind traceKind (TR_BMP snaps the moves to the tool's step grid); abs: the
// machine works in absolute coordinates.
std::vector<TFrame> MakeMoveFrames(const TMovePos& m, const TMxState& s, const TWpz& w,
                                   int traceKind, bool abs);
// The frames of MakeMoveFrames (with the machine's coordinate mode in force) become the TR_MOVE
// list of the trace set, and the worker's frame counter starts again.
void BuildMoveTrace(const TMovePos& m, const TMxState& s, const TWpz& w, int traceKind);
