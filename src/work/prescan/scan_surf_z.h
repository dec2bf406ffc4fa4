#pragma once
// The scanned surface at the points a laser job on it cares about: the grid's reference point,
// the workpiece zero point, a frame's start, a given point, and the focus point; and the Z
// distance from the focus point to where the work starts.

#include <cstdint>

// The point of GetScanSurfZ (low byte of the mode word).
enum : uint32_t {
  SSZ_REF_POINT = 0,
  SSZ_WPZ = 1,
  SSZ_FRAME = 2,
  SSZ_POINT = 3,
  SSZ_FOCUS = 4,
  SSZ_OUT_STEPS = 1u << 28,  // the point and Z out in motor steps
  SSZ_IN_STEPS = 1u << 29,   // the given point in motor steps
  SSZ_CLAMP = 1u << 30,      // a point outside the grid is taken at its edge
  SSZ_NO_FRAME_STEP = 1u << 31  // a raster frame's run-up is not added
};

// The focus is set over the workpiece zero point rather than over the first frame.
bool IsFocusAtWpz();

// The surface Z at the point the mode chooses; q[0..1] in (SSZ_POINT) and out, q[2] the Z.
// Micrometres unless the mode says steps. slot -1: the current layer; frame: for SSZ_FRAME.
// False when there is no grid, no such point, or no surface there.
bool GetScanSurfZ(uint32_t mode, int32_t q[3], int slot, int frame);

// Z steps from the focus point to the start: frame startFrame of the current layer's trace when
// isFrame, else the machine position (steps). 0 unless laser engraving on the prescan surface;
// INT_MAX, after message 1009, when either point has no surface. focus: the focus point, steps.
int32_t GetPrescanFocusToStartDzSteps(bool isFrame, int startFrame, const int32_t* machinePos,
                                      int32_t focus[3]);
