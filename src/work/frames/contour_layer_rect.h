#pragma once
// Which layers the layers contour takes and the rectangle (1/16000 mm) each covers on the
// workpiece: a drawing cut to the selection covers its clipped part, a picture widens by its
// run-ups on either side.

#include <cstdint>
#include <vector>

#include "common/math/geometry.h"
#include "common/math/rect.h"

// A layer taken: its slot and its rectangle's top-left corner.
struct TContourLayer {
  int Slot = 0;
  Txy Corner;
};

// What has been taken so far: the layers in order and the union of their rectangles (empty
// until the first).
struct TContourLayers {
  std::vector<TContourLayer> Taken;
  TRect Union;
};

// Rounds the rectangle's right and bottom up to whole cells of the contour grid; left and top
// stay.
void SnapRectToContourStep(TRect& rect);

// Takes the layer at the display position (-1 current) when the choice selMode (ContLyrs: 0
// visible, 1 the current position, 2 every layer, 3 the selected positions) takes it and its
// rectangle, cut to the selection (all zero: none), is not empty: a used layer, not a drawing's
// repeat pass. True when taken.
bool CollectLayerRect(int pos, int selMode, bool withRunUp, const TRect& selRect,
                      TContourLayers& layers);
