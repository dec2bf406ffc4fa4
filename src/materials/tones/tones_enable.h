#pragma once
// Which controls of the Materials panel are enabled, and which of the step controls show, as a
// plain function of the state, so the rules read apart from the window.

struct TTonesEnableInput {
  bool Frames = false;     // the Frames panel is open or frame editing is active
  bool Busy = false;       // machine work runs (or the resume dialog is open)
  int RunningMCmd = 0;     // the running command's kind (MCMD_*)
  bool Transform = false;  // the layer table's image-transform mode
  int MtMode = 0;          // the method of the layer's material
  bool LayerHeldByWork = false;  // the current layer is the one running work holds
  bool Laser = false;
  bool AEditable = false;  // IsToneLevelEditable at the selected level
};

struct TTonesEnable {
  bool EditCurve = false;     // 1454
  bool ElementButton = false; // 1418
  bool StepEdit = false;      // 1150 with its spin
  bool StepButton = false;    // 1421 and the label 1197
  bool Turbo = false;         // 1459
  bool Combined = false;      // shows 1197 and 1418 in place of 1421 and the step edit
  bool Resolution = true;     // 1254
  bool List = false;          // 1289
  bool Mode = false;          // the method box and its label
  bool Raster = false;        // 1525 and 1526
  bool Passes = false;        // 1293, the clearance edit with its label and spin
  bool Speed = false;         // F and V with their labels and spins
  bool ToneA = false;         // A with its label and spin
  bool ToneP = false;         // P with its label and spin (laser heads)
};

TTonesEnable TonesEnableRules(const TTonesEnableInput& in);

// The state now, for the current layer's material.
TTonesEnableInput GetTonesEnableInput();
