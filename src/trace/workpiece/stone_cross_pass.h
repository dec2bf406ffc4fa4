#pragma once
// One pass of the crossing check: which segments of the workpiece contour the picture's outline
// crosses. The scan itself, apart from the thread that runs it, so that it can be driven step by
// step.

#include <cstdint>
#include <functional>
#include <vector>

#include "common/math/geometry.h"

// What a pass compares: the workpiece contour (micrometres on the workpiece) and the picture's
// outline (micrometres from the layer's origin), which the offset puts onto the workpiece.
struct TCrossInputs {
  std::vector<Txy> Stone;
  std::vector<Txy> Pict;
  int32_t OfsX = 0, OfsY = 0;
};

// What the pass does after a segment test.
enum class TCrossStep {
  Scan,     // go on
  Restart,  // new inputs were taken: begin again from the first segment with an empty list
  Stop,     // give the pass up
};

enum class TCrossPassEnd {
  Done,     // every segment tested; the list is the result
  Empty,    // fewer than 3 points on either side: nothing to test and no result
  Stopped,  // given up at the probe's word
};

// Asked after every segment test; on Restart it has put the new inputs into its argument.
using TCrossProbe = std::function<TCrossStep(TCrossInputs&)>;

// Lists in found, emptied first, each workpiece segment that the outline crosses, once however
// many outline segments cross it: entry i names the segment from point i - 1 to point i, in the
// contour's order.
TCrossPassEnd RunCrossPass(TCrossInputs& in, std::vector<int32_t>& found, const TCrossProbe& probe);
// Whether a pass that found the crossings found flags the whole workpiece contour: nothing
// crosses it, yet the picture's outline lies outside it, so that the picture is either wholly
// off the workpiece or covers all of it. False with fewer than 3 points on either side.
bool CrossesWholeStone(const TCrossInputs& in, const std::vector<int32_t>& found);
