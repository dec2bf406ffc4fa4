#pragma once
// The codes a deep-dive check run fails with; the message shows the number as "M_<code>".

enum : int {
  DIVE_OK = 0,              // none (as a failure: "unknown error number")
  DIVE_ERR_INTERNAL = 1,    // an inconsistent sorted pass list
  DIVE_ERR_TOO_MANY = 2,    // too many commands to model
  DIVE_ERR_Z_RANGE = 3,     // the toolpath's Z range is too large to model
  DIVE_ERR_TEMP_FILE = 4,   // a working file cannot be created or opened
  DIVE_ERR_FEW_PASSES = 5,  // fewer X passes than a relief raster has
  DIVE_ERR_NO_STEP = 6,     // no dominant line step
  DIVE_ERR_FEW_CMDS = 7,    // too few commands
  DIVE_ERR_WRITE = 8,       // the corrected toolpath cannot be written
  DIVE_ERR_CORRECTION = 9,  // the line-pass correction failed
  DIVE_ERR_TIME = 10,       // a time-limited run took too long
  DIVE_ERR_BREAK = 11,      // the operator stopped the run (Esc); nothing to report
};

// Fewest X passes a relief finishing raster has.
constexpr int DIVE_MIN_PASSES = 128;
// Commands from this count up are too many to model.
constexpr int DIVE_MAX_CMDS = 1431655765;
// A lower Z bound of this magnitude (micrometres) or more cannot be held by the grid's cells.
constexpr int DIVE_MAX_Z_MKM = 3276700;
// How long a time-limited run may take, milliseconds.
constexpr int DIVE_TIME_LIMIT_MS = 5000;
