#pragma once
// The step grid of the engraving tool: where the tool's work divider is coarser than the
// machine's own (HStep), positions are whole multiples of 2^s machine steps, s being the
// difference of the two divider codes on that axis.

#include <cstdint>

class TOptions;

// The coordinate (machine steps) rounded half away from zero to the nearest multiple of 2^s on
// axis 0..2, s from the options' HStep and the tool's divider word (HStepLaser while laser
// engraving, else HStepImpact); unchanged where s is not above 0, outside the engraving mode of
// the options and without a main frame.
int32_t SnapToStepGrid(int32_t coord, int axis, const TOptions& o);
