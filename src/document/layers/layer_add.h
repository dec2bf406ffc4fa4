#pragma once
// Adding a layer from a file (TLayers::AddLyrFromFile) and making the document a layout
// (TLayers::MakeLayout); the flags of the first.

#include <cstdint>

constexpr uint32_t ADD_LYR_REPEAT = 0x80;  // a repeat pass of the source layer
constexpr uint32_t ADD_LYR_VECTOR = 0x100;
constexpr uint32_t ADD_LYR_ASK = 0x200;  // the file is chosen with the layer-file dialog

// The load flags the loader gets for a layer added here.
constexpr int LOAD_ADD_LYR = 0x10;
constexpr int LOAD_VECTOR = 0x100;

// A drawing placed by its own coordinates keeps within +-2.5 m of the workpiece zero, in
// micrometres; beyond, it is moved back and warning 980 shown.
constexpr int64_t ADD_LYR_LIMIT_MKM = 2500000;

// The drawing's left (top) edge, in micrometres, moved so that the range from it to its right
// (bottom) edge keeps inside the limits: a left edge below -limit becomes -limit, else a right
// edge beyond +limit brings the left edge back by the overrun. Sets moved when it changed.
int64_t KeepInWorkLimits(int64_t low, int64_t high, bool& moved);
