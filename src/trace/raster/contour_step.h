#pragma once
// The grid of the contour maps: the largest whole multiple of the Y-axis step length (1/16000
// mm) not above 0.4 mm, in micrometres. Contours of toolpaths and pictures are traced on cells
// of this size, so that their points fall on whole motor steps of Y.

int ContourStepMkm();
