#pragma once
// The flags of a machine move (MovePos) and of a start request; the names are also the log's.

#include <cstdint>
#include <string>

enum : uint32_t {
  POS = 0x1,              // move to x, y, z in work coordinates (relative to WZero)
  REF = 0x2,              // run the machine reference sequence first
  ZWPZ = 0x4,             // choose the target Z by the Z rules (sets POS)
  ZVAL = 0x8,             // with ZWPZ: the target z is the z argument
  DZVAL = 0x10,           // with ZWPZ: z is relative to the current Z
  DZEND = 0x20,           // with ZWPZ: the end-height rules also in engraving mode
  DZADDFRMSTART = 0x40,   // add the current Z's difference to WZero's Z to z
  LOCKZ = 0x80,           // do not move Z
  OUTZSW = 0x100,         // the move frames carry the move-out-of-end-switch flag
  ZSLOW = 0x200,          // Z moves at the milling plunge speed
  CHKABS = 0x400,         // start request: check the machine reference point first
  BMPACCEL = 0x800,       // do not add the raster run-up distance to x
  STARTSPND = 0x1000,     // passed to the controller with the move (spindle start)
  CONTBACK = 0x2000,      // start request: run the contour backwards
  NORUN = 0x4000,         // compute the move, start nothing, ask nothing, query nothing
  LOCKENDCOORDS = 0x8000, // the machine state comes from the caller's record, without WZero
  SKIPASKGOREF = 0x10000, // add REF without asking when the reference point is lost
  SELVEC = 0x20000        // start request: only the selected part of the toolpath
};

// The names of the set flags, each preceded by a blank (" POS ZWPZ").
std::string FormatMovePosFlags(uint32_t flags);
