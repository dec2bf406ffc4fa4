#pragma once
// Pixels of a layer's picture and millimetres. A pixel is the raster step CpStep of the layer's
// own material; in the relief scanning mode it is the scan step SurfStepS; a picture row on a
// cylinder is CpStep counted in rotary arcs (cylinder_scale.h). The caller passes the current
// layer's material.

struct TMaterial;

enum : int { LYR_PIX_X = 0, LYR_PIX_Y = 1, LYR_PIX_OTHER = 2 };

// round(mm / pixel length) for kind LYR_PIX_X or LYR_PIX_Y; 0 for another kind or a layer
// without a step.
int MmToLayerPixels(int kind, double mm, const TMaterial& curMat);
// pixels × pixel length; 0 for another kind.
double LayerPixelsToMm(int pixels, int kind, const TMaterial& curMat);
// Y motor steps of picture rows: pixels × CpStep / the Y motor step, truncated; on a cylinder
// round(pixels × CylinderFactor(CpStep in mm)).
int LayerPixelsToSteps(int pixels, const TMaterial& curMat);
