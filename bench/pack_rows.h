#pragma once
// Every raster line of the trace packed into its dot row, as the controller asks for them.

#include <cstdint>

class TLayer;

struct TPackedRows {
  int64_t Bytes = 0;    // the packed bytes in total
  int64_t Lines = 0;    // the raster lines packed
  uint64_t Digest = 0;  // FNV-1a of the packed rows, when asked for
};

// Packs the trace's raster lines of the layer; the digest costs a pass over every row's bytes,
// so it is left out of timed runs.
TPackedRows PackAllRows(const TLayer& layer, bool digest = false);
