#pragma once
// An engraving as the work execution hands it to the worker, for tests that run or build a
// machine command: a raster layer (slot 0, "stone.bmp") of the default dot material of the
// options given, traced as a raster, its work starting at frame 1. The command itself and the
// options snapshot are the test's to set.

#include "common/options/options_record.h"
#include "link/worker/work_thread.h"

void SetEngravingTask(TWorkThread& w, const TOptions& o);
