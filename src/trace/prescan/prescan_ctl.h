#pragma once
// The Z prescan: in laser engraving on a scanned, uneven workpiece the focus follows the surface.
// For each raster frame the controller is about to engrave, the scanned surface under the frame
// becomes a Z profile: signed Z increments in Z motor steps, one per sample spaced DxPScanMkm
// micrometres apart, limited to what the Z drive can follow at the engraving feed.
//
// The parameters of the layer being profiled (TPrescanCtl) and the job's reference Z are made
// on the user-interface thread before the work thread starts, and only read afterwards.

#include <climits>
#include <cstdint>

// At most this many samples fit a profile.
constexpr int PRESCAN_MAX_SAMPLES = 799;
// The profile buffer in 16-bit elements: ZLineStart, ZLineEnd and the samples (1608 bytes).
constexpr int PRESCAN_BUF_ELEMS = 804;
// The profile copy a preparation compares its adjusted profile with (1600 bytes).
constexpr int PRESCAN_COPY_ELEMS = 800;
constexpr int PRESCAN_FEED_DEC = 200;

struct TPrescanCtl {
  int32_t LyrSlot = -1;
  int32_t DxSteps = 0;  // sample spacing along X, X steps
  int32_t DxMkm = 0;    // the same in micrometres, whole steps
  int32_t DySteps = 0;
  int32_t DyMkm = 0;
  int32_t XStep = 0;        // X step length, 1/16 micrometre
  int32_t ZStep = 0;        // Z step length, 1/16 micrometre
  double DzMaxLine = 0;     // largest Z increment per sample on a raster line at Feed
  double DzMaxMoveX = 0;    // ... on a horizontal move at the fast X speed
  double DzMaxMoveY = 0;    // ... on a vertical move at the fast Y speed
  int32_t ZErrMaxSteps = 0;  // largest tracking error allowed, Z steps
  int32_t Feed = 0;          // engraving feed, mm/min
  int32_t Feed0 = 0;         // the material's feed when the parameters were made
  int32_t FeedMin = 0;
  int32_t FeedDec = PRESCAN_FEED_DEC;
  int32_t RunExt = 0;  // X steps a raster line is shortened by at each end after a lower feed
  bool operator==(const TPrescanCtl&) const = default;
};

// What one preparation run found over all its frames.
struct TPrescanStat {
  int32_t DzMax_Frame = -1;
  int32_t DzMax = INT_MAX;
  int32_t DzMax_ActCmd = 0;  // 1 raster line, 2 move
  int32_t DzMaxVert = 0;
  int32_t ErrMaxFrame = -1;
  int32_t ErrMax = 0;
  int32_t NRevs = 0;
  int32_t RevMax = -1;
  int32_t RevMaxFrame = -1;
  int32_t RevMaxSample = 0;
  int32_t RevMaxKind = 0;
  int32_t FeedFixed = 0;
  int32_t FeedFixFrame = -1;
  int32_t FeedFixSample = 0;
};
