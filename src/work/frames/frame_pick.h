#pragma once
// The frame under a point the operator clicked in the 2D view while the Frames panel is open.
// The view gives the point in picture pixels of the current layer; frames are in motor steps.

#include <cstdint>

#include "trace/frames/frame_list.h"

struct TMaterial;

// Motor steps of a picture pixel of the current layer: X rounded down to whole steps, Y as
// picture rows count (cylinder-aware). False without a pixel step or an X step.
bool PixelToFrameSteps(int px, int py, const TMaterial& curMat, int32_t& x, int32_t& y);

// The frame among 1 .. count - 1 of the list under the point (steps): a raster line whose row
// is the point's and whose span holds it is taken at once; vector moves and scan moves compete
// by the point's distance to them, the nearest winning; other frames are never picked. -1 when
// none qualifies or the list has fewer than 2 frames.
int PickFrame(const TFrameList& list, int32_t x, int32_t y);
