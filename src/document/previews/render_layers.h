#pragma once
// Rendering the layers' previews for the layout view: each drawing layer's preview is placed by
// the view's mapping and merged into one of two buffers (image-frame members and the others),
// which are combined into the bitmap the view shows. Buffers are 8-bit screen-palette indices,
// rows padded to a multiple of 4 bytes.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "document/layers/layer.h"
#include "document/layers/layer_flags.h"

// A layer's place in the view: left, top, width, height in view pixels, before scrolling.
struct TLyrViewRect {
  int32_t x = 0, y = 0, w = 0, h = 0;
  bool operator==(const TLyrViewRect&) const = default;
};

// What the layout view keeps for rendering: its mapping (view pixels per 1/16000 mm and the
// scroll position of the buffers' top-left corner) and, per slot, the placed rectangle of a
// layer that did not lie wholly inside the view (all 0 otherwise).
struct TLyrView {
  double Scale = 1.0;
  int32_t ScrollX = 0, ScrollY = 0;
  std::array<TLyrViewRect, MAX_N_LAYERS> SlotRects{};
};

// The three buffers of the view's client size and whether the combined one is current.
struct TMergedLyrBufs {
  int32_t Width = 0, Height = 0;
  std::vector<uint8_t> Frame, Back, Result;
  bool HasResult = false;
};

// Draws the previews of the masked slots that have one, in slot order up to the highest keyed
// slot, into buf (w x h). scratch is a buffer of the same size used while placing each preview.
void RenderLyrsToBuf(TLyrView& view, uint32_t slotMask, uint8_t* buf, uint8_t* scratch, int w,
                     int h);

// Keeps the merged buffers of a client area of w x h: freed when the size changed or build is
// off; when the drawn sets or a preview changed, the changed buffers are rendered again and the
// result combined. A layer without a preview gets one from makePreview. True when the result
// was made anew, so the view must make its bitmap again.
bool UpdateMergedLyrsBitmap(TLyrView& view, TMergedLyrBufs& bufs, int w, int h, bool build,
                            const std::function<void(TLayer&)>& makePreview);
