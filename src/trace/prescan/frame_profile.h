#pragma once
// The Z profile of one frame of the raster trace: ZLineStart and ZLineEnd (surface Z at the
// ends of the sampled line, less the job's reference Z), then one Z increment per sample.
// Built on the work thread while the controller waits, so nothing here allocates.

#include <cstdint>
#include <span>

#include "trace/prescan/prescan_ctl.h"

class TFrameList;
class TOptions;

// Codes of GetPrescanFrameZ below 0.
enum : int {
  PSZ_NOT_PREPARED = -1,
  PSZ_NO_FRAME = -2,
  PSZ_SLANTED_MOVE = -3,
  PSZ_TOO_LONG = -4,
  PSZ_NO_START_Z = -5,
  PSZ_NO_END_Z = -6,
  PSZ_HEIGHT_LOST = -7,
  PSZ_MOVE_ERROR = -8,
  PSZ_OVER_16_BITS = -9,
  PSZ_FEED_AT_MIN = -10
};

// What one profile is built with. Ctl may have its feed lowered (and the profile is then made
// again); Stat and Copy are given by a preparation run only.
struct TProfileJob {
  TPrescanCtl& Ctl;
  int32_t ZRef = INT_MAX;
  const TOptions& Opt;
  int32_t Frame = 0;  // the frame's number, for the statistics
  TPrescanStat* Stat = nullptr;
  std::span<int16_t> Copy;  // PRESCAN_COPY_ELEMS values, or empty
};

// Builds the profile of frame i of the list into buf; the number of samples (0: nothing to
// profile, a frame of another kind or shorter than one spacing), or a PSZ_* code. The caller
// holds the trace lock.
int GetPrescanFrameZ(const TFrameList& list, int i, TProfileJob& job,
                     std::span<int16_t, PRESCAN_BUF_ELEMS> buf);
