#pragma once
// Which layers the layout view draws and which of its two layer buffers must be rendered
// again: one buffer holds the members of the image frame, the other the remaining layers, and
// the two are combined into the bitmap the view shows. Only a changed set of drawn layers or a
// layer whose preview changed makes a buffer be rendered again.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "document/layers/layer.h"

struct TDrawnLyrSets {
  uint32_t Frame = 0;   // by slot: drawing members of the image frame
  uint32_t Back = 0;    // by slot: the other drawing layers
  uint32_t Hidden = 0;  // by slot: keyed slots that do not draw; their view rectangles go
  bool RenderFrame = false;
  bool RenderBack = false;
};

// Sorts the keyed slots into the two sets. newBuffers marks every preview changed (the view's
// buffers were made anew). A drawing layer whose unmasked mark differs from bit 25 of its key
// loses its preview and takes the mark; a layer without a preview gets one from makePreview,
// made without the picture's mask link when the key asks for the unmasked picture.
TDrawnLyrSets PrepareDrawnLyrs(bool newBuffers, const std::function<void(TLayer&)>& makePreview);
// After rendering: the drawn masks take the two sets and no preview counts as changed.
void FinishDrawnLyrs(const TDrawnLyrSets& sets);
// The shown cells: each frame cell combined with the other buffer's cell; with overlap an
// empty cell takes the other value and a set cell meeting a nonzero one becomes 255,
// otherwise the larger value wins.
void CombineLyrBufs(const uint8_t* frame, const uint8_t* back, uint8_t* result, size_t n,
                    bool overlap);
