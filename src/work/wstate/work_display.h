#pragma once
// What the main frame's work display holds that a job's record keeps: the work-region
// selection with its proportion lock, the second-pass flag of a repeated engraving, and the
// workpiece (its size in 1/16000 mm as the workpiece settings hold it, shape, zero point and
// contour file). Read on the user-interface thread, which owns all three.

#include "link/work_state/work_capture_services.h"

TWorkDisplay TakeWorkDisplay();
