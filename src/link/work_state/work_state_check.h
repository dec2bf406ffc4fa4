#pragma once
// Reading a work-state file and deciding whether its record can resume a job here and now: the
// file must be whole, its source file must still be there and unchanged, and the record must
// belong to the work mode and coordinates mode in force, with values a job can go on from.

#include <optional>
#include <string>

#include "link/work_state/work_state.h"

// Why a record was refused (string ids).
constexpr int WS_ERR_WRONG_FILE = 822;       // "Work state information file is wrong"
constexpr int WS_ERR_PICTURE_CHANGED = 823;  // "Picture has changed since ..."
constexpr int WS_ERR_ABS_COORDS = 835;       // "Absolute coordinates mode is changed"
constexpr int WS_ERR_NO_PICTURE = 862;       // "Can not find temporary picture file"
constexpr int WS_ERR_WORK_MODE = 148;        // "Different work mode"
constexpr int WS_ERR_FRAME = 938;            // "Wrong frame number"
constexpr int WS_ERR_NO_MASK = 496;          // "Can not find image mask file"

struct TWorkStateRead {
  std::optional<TWorkState> Ws;
  int ErrId = 0;  // 0: none (also when there is no file)
};

// Reads and checks the file; a record only when every check passed. No file: no record, no
// error.
TWorkStateRead ReadWorkStateFile(const std::string& path);

// An error that says the file itself is damaged; the other refusals keep the file for later.
bool IsWorkStateDamage(int errId);

// The toolpath block can be resumed at frame.
bool CheckMillPathState(const TMillPathInfo& m, int32_t frame);
// The relief part of a relief-scanning record holds a consistent scan state: a window step of
// at least one cell, steps X and Y no longer than it, point counts of 0 or more.
bool CheckReliefState(const TWorkState& ws);
// The work layer's source still matches the record: the same file as the layer's source, or a
// file whose header agrees with the record (a vector file's point count, a raster picture's
// size and 8-bit uncompressed format). 1 matches.
int CheckWorkStateBmpHdr(const TWorkState& ws, int isVec);
