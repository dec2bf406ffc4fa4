#include "views/render/layer_render.h"

int UpdateScreenBuffer(const TViewRenderState&) { return 0; }

int RenderLayerToScreen(bool, TScreenBuffer&, bool, int, int, int, int, int, const TLyrViewState&) {
  return 0;
}

void GetZoomedSpan(int, int, int, int& first, int& end) { first = end = 0; }

TRect SetLayerPixelAndShow(int, int, uint8_t) { return {}; }
