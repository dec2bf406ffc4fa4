#pragma once
// The main frame's periodic check of the raster trace: in the engraving mode, while the current
// layer has its picture, no work runs, the workpiece layout view is off and the check is not
// suspended, the current layer's trace is checked without waiting, which starts a build when
// it is missing or stale.

// True when the check ran.
bool PollBmpTrace();
