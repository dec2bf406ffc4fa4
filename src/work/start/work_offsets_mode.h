#pragma once
// The mode bits of AssignOffsets and the request bits of its derived offsets.

#include <cstdint>

enum : int32_t {
  OFS_MODE_1 = 1,          // every offset is the trace kind's own shift
  OFS_MODE_2 = 2,          // the marker and information offsets follow the workpiece zero point
  OFS_EDGE_SCAN = 0x200    // only the edge scan's step sizes
};

enum : uint32_t { OFS_FRAME = 0x10, OFS_MARKER = 0x20, OFS_INFO = 0x40 };
