#pragma once
// Whether "Continue work" can take up the loaded work state.

// A record is loaded; in engraving it also belongs to the current layer, which is used, neither
// the empty placeholder nor still loading, and for a raster layer the raster trace has frames
// and is finished.
bool IsContinueWorkReady();
