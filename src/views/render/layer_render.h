#pragma once
// Samples the part of the current layer's picture that the 2D view shows into the screen
// buffers, at the view's zoom, with 16.16 fixed-point steps (no division per pixel): the
// picture's mask and pixel offset code applied, relief heights marked, and in the overlay the
// selected tones. The cost follows the view's pixels, not the picture's.

#include <cstdint>

#include "common/math/rect.h"
#include "document/layers/layer_pictures.h"

struct TScreenBuffer;

// What the render needs of the view: its client size, scroll position and zoom percent, and
// what the view says about the picture it shows.
struct TViewRenderState {
  int32_t ClientWidth = 0, ClientHeight = 0;
  int32_t ScrollX = 0, ScrollY = 0;
  int32_t Zoom = 100;
  TLyrViewState Lyr;
};

// From the view's painting: renders the main buffer (and the tone overlay when the current
// layer engraves selected tones) when the zoom or the client size changed, else when the scroll
// position changed or a render was asked for. 1 when it rendered.
int UpdateScreenBuffer(const TViewRenderState& view);

// Renders the main buffer or the overlay from the source origin (view pixels) for the
// destination size at the zoom; fills the header when asked. 1 when something was rendered.
int RenderLayerToScreen(bool overlay, TScreenBuffer& dst, bool fillHeader, int x, int y, int width,
                        int height, int zoom, const TLyrViewState& view);

// The screen columns a picture offset covers at a magnifying step q (16.16): the first index
// and the one past the last, limited to limit.
void GetZoomedSpan(int offset, int q, int limit, int& first, int& end);

// Sets one pixel of the current layer's picture (x, y from the top-left, clamped into the
// picture) and the screen bytes that show it. The rectangle of the view (client pixels) to
// invalidate; empty when the pixel is not on screen.
TRect SetLayerPixelAndShow(int x, int y, uint8_t value);
// The same for count pixels of row y from column x towards dir (+1 or -1), stopping at the
// picture's edge (nothing for a row outside it): the union of the rectangles to invalidate.
TRect SetLayerRunAndShow(int x, int y, int dir, const uint8_t* values, int count);
