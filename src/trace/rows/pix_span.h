#pragma once
// The pixels a raster line engraves, found again from the two ends of its frame: the frame's
// travel holds an acceleration ramp at each end, outside the pixels.

#include <cstdint>

// What of the trace's key the span depends on.
struct TPixSpanKey {
  int32_t RampSteps = 0;  // motor steps of one ramp
  int32_t EffStepX = 0;   // the X motor step, 1/16000 mm
  int32_t CpStep = 0;     // the pixel pitch, 1/16000 mm
};

// bx: the first whole pixel after the ramp on the low side; bw: the whole pixels before the
// ramp on the high side; rem: 1/16000 mm from the end of the start side's ramp to the first
// whole pixel boundary the head meets. 0 when the span is empty (or the pitch is not positive).
int AfGetFramePixRow(int32_t xEnd, int32_t xStart, const TPixSpanKey& key, int32_t& bx, int32_t& bw,
                     int32_t& rem);
