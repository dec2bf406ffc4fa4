#pragma once
// The grid of the contour maps: the largest whole multiple of the Y-axis step length (1/16000
// mm) not above 0.4 mm, in micrometres. Contours of toolpaths and pictures are traced on cells
// of this size, so that their points fall on whole motor steps of Y. It follows the options in
// force wherever it is asked, so a change of the steps in the options holds at once.

class TOptions;

int ContourStepMkm();
// The same for the options given.
int ContourStepMkm(const TOptions& o);
