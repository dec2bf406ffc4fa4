#pragma once
// The contour move's frames: a closed contour becomes the move frames of a frame list, between
// a start frame and a stop frame, with its length and the time the machine takes for it.

#include <cstdint>
#include <vector>

#include "common/math/geometry.h"

class TBmpTrace;
class TFrameList;

// Fills list (an owned frame array, emptied by the caller) with the frames of contour. The
// points are cells of trace's map; without a trace they are micrometres. Every frame carries
// the sensor's offset; an engraving contour traced on a map also the left and top of the trace
// set's ContourRect, and a map with its own cell size is placed by the toolpath's origin. A move
// longer than the controller's 16-bit range is cut into equal parts; a point on the previous one
// makes no frame. lenMm gets the length and timeMs the estimated time at feedMmS (mm per
// second). The estimate's result (nonzero) once the frames stand; 0 for fewer than 2 points, a
// list without an array of its own or a set stop flag of the trace, which also clears the list.
int ContourToTracePath(TFrameList& list, const TBmpTrace* trace, const std::vector<Txy>& contour,
                       double& lenMm, int32_t& timeMs, double feedMmS);
