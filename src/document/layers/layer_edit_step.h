#pragma once
// The step of the edit boxes that hold positions or sizes on the current layer's picture
// (CLstEditCp, document/ui/lst_edit_cp.h): one display grid unit of a vector layer, one dot of a
// raster layer.

#include <optional>

// In millimetres, or in inches while inches are shown: for a vector layer the vector edit step
// (gVecEditStep) / 16000; otherwise the material's dot step (CpStep) / 16000, times CombM in
// engraving for the combined method without IsHiResComb. None without a current layer.
std::optional<double> GetLayerEditStep();
