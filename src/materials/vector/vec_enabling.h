#pragma once
// Which controls of the vector materials panel may be used. Intensity (A or P) and the feed
// override stay open at all times, so that they can be changed while a job runs; the rest of
// the material is edited only while nothing else holds the layers.

struct TVecPanelState {
  bool Busy = false;          // a machine command runs or starts, or "Resume Job" is open
  bool FramesActive = false;  // the Frames panel is open or frames are being edited
  bool Transform = false;     // the layer table is in its image-transform mode
};

struct TVecPanelEnabling {
  bool Editing = false;  // clearance, step, V, FF, "Save..." and "List..."
  bool AP = true;
  bool Override = true;
};

TVecPanelEnabling VecPanelEnabling(const TVecPanelState& s);

// The state now; the work's part read under the work lock.
TVecPanelState CurrentVecPanelState();
