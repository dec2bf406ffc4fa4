#pragma once
// The G-code program's modal state, the words of one parsed line and the colour spans of a
// listing line. A state snapshot is stored every 1024 lines as 21 int32 in field order.

#include <climits>
#include <cstdint>

// A word or value that is absent.
constexpr int32_t G_NONE = INT_MAX;
// The motion word of a line holding only a comment.
constexpr int32_t G_COMMENT_ONLY = -2;

// Flags of TGState::Flags and TGWords::Flags.
constexpr int32_t GF_INCREMENTAL = 1;
constexpr int32_t GF_INCH = 2;
constexpr int32_t GF_SPINDLE_ON = 4;
constexpr int32_t GF_COOLANT = 8;

struct TGState {
  int32_t Line = 0;
  int32_t Offset = 0;      // file offset of the line's first byte
  int32_t Motion = G_NONE;  // 0, 1, 2, 3, 5, 74 or G_NONE
  int32_t Pos[3] = {};     // drive slots 0..2, micrometres
  int32_t Ijk[3] = {};     // arc and spline offsets by drive slot, micrometres (modal)
  int32_t R = 0;
  int32_t P = 0, Q = 0;    // G5 second-control-point offsets
  int32_t Plane = 17;      // 17, 18, 19 in drive-slot terms
  int32_t Feed = 0;        // micrometres per second
  int32_t FastFeed = 0;
  int32_t Spindle = 'E';   // 'C', 'D' or 'E'
  int32_t Speed = G_NONE;
  int32_t Coolant = 0;
  int32_t Incremental = 0;
  int32_t Inch = 0;
  int32_t Flags = 0;       // GF_*

  // Line 0, offset 0, no motion, zeros, plane 17, the working and rapid feeds of the mode.
  void Init();
  // Flags recomputed from incremental, inch, spindle and coolant. Inline: every parsed line
  // ends with it.
  void UpdateFlags() {
    Flags = (Incremental ? GF_INCREMENTAL : 0) | (Inch ? GF_INCH : 0) |
            (Spindle != 'E' ? GF_SPINDLE_ON : 0) | (Coolant ? GF_COOLANT : 0);
  }
};
static_assert(sizeof(TGState) == 84, "state snapshots are 84 bytes");

// Indexes of TGWords::W.
enum : int {
  GW_TEXT = 0,    // 0 after parsing; in a text block the offset of the line's text in the block
  GW_MOTION = 1,  // 0, 1, 2, 3, 5, 74, G_COMMENT_ONLY or G_NONE
  GW_X = 2, GW_Y = 3, GW_Z = 4,  // end point by drive slot, micrometres, absolute
  GW_I = 5, GW_J = 6, GW_K = 7,  // offsets by drive slot
  GW_R = 8,
  GW_F = 9,       // micrometres per second
  GW_M = 10,      // M number + 64, or VCMD_DWELL ('N') for G4
  GW_S = 11,
  GW_P = 12,      // micrometres; for G4 the dwell in milliseconds
  GW_Q = 13,
  GW_FLAGS = 14,  // the state's flags after the line
  GW_COUNT = 15,
};

struct TGWords {
  int32_t W[GW_COUNT];
};

// Kinds of TGSpan.
enum : int16_t { GSPAN_CODE = 0, GSPAN_NOTE = 1, GSPAN_VALUE = 2, GSPAN_UNSUPPORTED = 3 };
constexpr int G_SPANS_PER_LINE = 8;

struct TGSpan {
  int16_t Kind = 0;
  int16_t Len = 0;  // characters from the end of the previous span
};

// Every word absent (G_NONE), word 0 and the flags 0.
void InitGWords(TGWords& words);
