#pragma once
// The bits with which the Materials panel shows its values again (its refresh through the
// main frame's panel refresh, PANEL_TONES). TSV_ALL is everything, with the turbo button, the
// method box's enabling and the graph's value snap step besides.

#include <cstdint>

enum : uint32_t {
  TSV_TITLE = 0x1,    // the panel title
  TSV_LEVEL = 0x2,    // edit C, then the enabling of A and P
  TSV_F = 0x4,        // edit F
  TSV_A = 0x8,        // edit A
  TSV_STEP = 0x10,    // the step (edit or element button), the resolution, the cylinder panel
  TSV_V = 0x20,       // edit V and the acceleration text of laser heads
  TSV_PASSES = 0x80,  // the passes button
  TSV_RASTER = 0x100, // the "R" button
  TSV_CLRNCE = 0x200, // the clearance edit
  TSV_MODE = 0x400,   // the method box and its label
  TSV_P = 0x800,      // edit P
  TSV_REPAINT = 0x1000,  // the whole panel repaints, the graph with it
  TSV_ALL = 0x7FFFFFFF,
};

// The bits of the vector materials panel (PANEL_TONES_VEC).
enum : uint32_t {
  VSV_TITLE = 0x1,
  VSV_CLRNCE = 0x2,
  VSV_STEP = 0x4,
  VSV_AP = 0x8,
  VSV_FEED = 0x10,
  VSV_OVERRIDE = 0x20,
  VSV_WINDOW_TITLE = 0x400,
  VSV_COLOR = 0x2000,
};
