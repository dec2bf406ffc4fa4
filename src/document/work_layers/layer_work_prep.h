#pragma once
// Preparing layers for work: a vector layer's G-code file loaded as the toolpath, a raster
// layer's trace, and every layer again when the layout changed.

class TLayer;
struct TWorkState;

// Flags of OpenLyrGFile.
constexpr int OLG_APPLY_SURFACE = 0x1;  // apply the scanned surface when a scan grid exists
constexpr int OLG_BUILD_FRAMES = 0x2;   // build the vector frames and the toolpath points
constexpr int OLG_SHOW_EMPTY = 0x4;     // tell the user when the layer gives nothing to work
constexpr int OLG_EMPTY_FAILS = 0x8;    // a layer giving nothing to work is a failure
constexpr int OLG_KEEP_VIEW = 0x10;     // keep the layer's saved view when the file is rewritten
constexpr int OLG_WHOLE_PATH = 0x20;    // ignore the selection

// Makes and loads the vector layer's G-code file as the current toolpath. A layer that gives
// nothing to work stores 351 in msgId (when given) and leaves the toolpath empty. With
// workState the work-state buffer is saved. 1 usable, 0 failed.
int OpenLyrGFile(TLayer& layer, int flags, int* msgId, TWorkState* workState);

// Prepares every layer again (the current one last) in the engraving layout view while no
// work runs and the frames are not being edited; with prescan also the raster layers' per-frame
// Z limits. 1 done or nothing to do; 0 when the trace could not be stopped or a layer failed.
int RecalcAllLyrsWork(bool withPrescan);
