#pragma once
// Small services of the main frame for the work, trace and picture code: the automatic
// clearance switch in force, the acceleration ramp ahead of an engraving line, whether a
// material makes a dot picture, and the warning flag for image offsets after a document was
// opened. They read the options in force (XOptions).

struct TMaterial;

// The automatic gap or clearance switch in force: IsLaserSetGapAuto while laser engraving
// (with a main frame), else IsSetAutoClrn.
int IsAutoClearance();

// The length in micrometres of the ramp that brings the laser to the feed (mm/min) with the
// options in force (calc_ramp_len.h): the work acceleration, or the emergency one when the
// flag is set.
int CalcRampLen(int feedMmMin, int emergency);

// The ramp for engraving with the material: in laser engraving CalcRampLen with the
// material's feed; otherwise the flag is not used and the material's turbo switch chooses
// AccRampTurboMkm or AccRampMkm.
int GetRampLenFor(const TMaterial& material, int emergency);

// 1 when the material makes a picture of dots: in the engraving mode (with a main frame) the
// dot and combined methods, and the amplitude method with the amp-dot raster. Else 0.
int IsDotMaterial(const TMaterial& material);

// After a document was read: unless it is a layout, an image offset above 0 on the workpiece
// (the current layer's, in 1/16000 mm) marks the offsets as possibly changed, so the next
// work start warns. The mark is never cleared here.
void FlagLayerMargins(bool isLayoutDoc, int offsetX, int offsetY);
