#pragma once
// The engraving step a Photoshop file's resolution asks for, and the layers of a layout made
// from the pictures its reading wrote.

#include "document/psd/psd_layout.h"

// The step in 1/16000 mm that matches the vertical resolution (pixels per inch): a multiple of
// the machine's base step within 1 % of the pixel size and no coarser than 0.8 mm. Otherwise
// the default step, after question 948 when asking (-1 when the user declines).
int StepFromPsdResolution(int defaultStep, bool ask, double ppi);

// Adds the picture of the layer record (index -1: the merged picture, named after the layout)
// as a layout layer, placed where it lies in the file at the step from the layout's contour
// origin; its mask goes with it, switched on when the file's mask is enabled. The slot, or -1.
int AddPsdLayer(TPsdLayout& psd, int index, int step);
