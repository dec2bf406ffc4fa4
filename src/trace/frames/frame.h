#pragma once
// A frame: one numbered unit of work handed to the controller (the start and the end of a job,
// a move, one engraving line of a raster row). Every trace is a list of these 32-byte records.

#include <cstdint>

// Scan-grid traces also use kind 5.
enum : int16_t { FRM_START = 0, FRM_LINE = 1, FRM_MOVE = 2, FRM_END = 3 };

// Frame flags. Bits 0x0010, 0x0020, 0x0040, 0x0080 and 0x0400 belong to the builders of other
// traces and pass through unchanged.
enum : uint16_t {
  FRF_FIRST = 0x0001,     // vector: first line of a figure; raster move: first of a cell change
  FRF_VEC = 0x0002,       // read from a vector layer's line file
  FRF_FWD = 0x0004,       // the raster line runs toward increasing x
  FRF_CELLMOVE = 0x0008,  // a move the raster trace inserted (between cells, back to a row)
  FRF_ROWRET = 0x0100,    // one-way engraving: back to the start of the next row of a cell
  FRF_XFIRST = 0x0200     // a diagonal move between cells made X first
};

// The pixels of a raster line in the layer's working picture.
struct TFrameLine {
  int32_t bx;  // first column
  int32_t bw;  // number of pixels
  int32_t by;  // row, counted from the top
};

struct TFrame {
  int16_t kind;
  uint16_t flags;
  int32_t x, y;  // motor steps: the end point in an owned array, the start in a line-file view
  int32_t line;  // the vector line or the raster cell the frame belongs to
  int32_t time;  // raster traces: the frame's duration in engine time units; 0 elsewhere
  union {
    struct {
      int32_t dx, dy, dz;  // moves, in motor steps
    };
    TFrameLine l;  // raster lines
  };
};
static_assert(sizeof(TFrame) == 32, "frames are handed on as 32-byte records");
