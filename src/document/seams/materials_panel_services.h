#pragma once
// What the Layers panel hands to the Materials panels when a parameter is dragged onto a layer:
// the value, as if the operator had entered it in the panel's control for the target layer
// (already the current one). A pasted picture's step reaches the Materials panel the same way.

#include "raster/material/material.h"

// Controls of the raster (1253 method, 1150 step, 1174 frequency, 1154 feed, 1168 curve value)
// and vector (1793 amplitude or power, 1804 feed, 1803 override, 1789 step) Materials panels.
enum : int {
  MTC_METHOD = 1253,
  MTC_STEP = 1150,
  MTC_FREQ = 1174,
  MTC_FEED = 1154,
  MTC_CURVE_VALUE = 1168,
  MTC_VEC_AP = 1793,
  MTC_VEC_FEED = 1804,
  MTC_VEC_OVERRIDE = 1803,
  MTC_VEC_STEP = 1789,
};

// What a drop hands over.
enum TLyrParamKind {
  LPK_CONTROL,   // Value into the control ControlId
  LPK_CURVE,     // Value into the curve value control of Curve's entry CurveLevel (1 or 255)
  LPK_PASSES,    // IsUnidir and NPasses of Source; the panel reloads
  LPK_HALFTONE,  // the halftone settings of Source
};

struct TLyrParamDrop {
  int Slot = -1;        // the target layer
  bool Vector = false;  // the vector Materials panel
  TLyrParamKind Kind = LPK_CONTROL;
  int ControlId = 0;
  double Value = 0;
  int Curve = 0;  // 0 AC_A, 1 AC_P
  int CurveLevel = 0;
  TMaterial Source;  // the dragged layer's material
};

class IMaterialsPanelServices {
 public:
  virtual ~IMaterialsPanelServices() = default;
  // Opens the Materials panel of the target's kind when it is closed and enters the value.
  virtual void TakeLyrParam(const TLyrParamDrop& drop) = 0;
  // Opens the Materials panel of raster or vector layers when it is closed.
  virtual void ShowMaterialsPanel(bool vector) = 0;
};

extern IMaterialsPanelServices* gMaterialsPanelServices;

// The installed services, or the do-nothing ones.
IMaterialsPanelServices& MaterialsPanelServices();
