#pragma once
// The material of the current layer as the Work region and Cylinder panels measure with it.

#include "raster/material/material.h"

// A copy of the current layer's material, taken under the work lock (the worker may be
// changing it); a material with no step when there is no current layer.
TMaterial CurrentPanelMaterial();
