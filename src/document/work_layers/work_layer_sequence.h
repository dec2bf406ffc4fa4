#pragma once
// Which layer a job engraves next and getting it ready: display order upwards from the layer
// last worked, used and visible layers only, or the current layer alone with the option
// IsProcessLyrCurOnly.

class TLayer;

// Makes the next layer to engrave after the work layer (none: from the bottom row) current
// and prepares it; the layer is then the work layer and the task takes its frames. 1 when a
// layer is ready, 0 when none is left or preparing failed.
int SetNextWorkLyr(TLayer* workLayer);

// The next used and visible layer above the current one; null when none or when only the
// current layer is worked. Changes nothing.
TLayer* GetNextWorkLyr();

// Hands the layer (or none) to the worker as the layer the machine command works on.
void SetLyr_Work(TLayer* layer);
