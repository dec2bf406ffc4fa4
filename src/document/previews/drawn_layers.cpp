/*
 * Decides from the draw keys which layers go into which buffer and whether that buffer is out of
 * date, and merges the two buffers. PrepareDrawnLyrs comes first, then the caller renders the
 * flagged buffers, and FinishDrawnLyrs records what was drawn. Until that last call the changed
 * marks stay set, so the rendering is asked for again.
 */
#include "document/previews/drawn_layers.h"

#include <algorithm>

#include "document/layers/layer_table.h"

TDrawnLyrSets PrepareDrawnLyrs(bool newBuffers, const std::function<void(TLayer&)>& makePreview) {
  TLayers& t = *gLayers;
  TDrawnLyrSets sets;
  if (newBuffers) t.PreviewChangedMask |= ALL_LAYERS_MASK;
  for (int slot = 0; slot <= t.MaxKeyedSlot && slot < MAX_N_LAYERS; ++slot) {
    const int32_t key = t.DrawKeys[static_cast<size_t>(slot)];
    const uint32_t bit = 1u << slot;
    // A key of -1 has every bit set and would pass the KEY_DRAWS test, so it is checked first.
    if (key == -1 || !(key & TLayers::KEY_DRAWS)) {
      sets.Hidden |= bit;
      continue;
    }
    TLayer& l = t.GetLyr(slot);
    (t.FrameMask & bit ? sets.Frame : sets.Back) |= bit;
    const int32_t unmasked = (key & TLayers::KEY_UNMASKED) ? 1 : 0;
    if (unmasked != l.IsPreviewUnmasked) {
      l.Preview.reset();
      l.IsPreviewUnmasked = unmasked;
      t.PreviewChangedMask |= bit;
    }
    if (l.Preview || !makePreview) continue;
    // The links are saved and put back, so an unmasked preview leaves the picture itself
    // unchanged.
    const TImgBuf* maskBuf = l.Img.MaskBuf;
    const TMaskState* maskOwner = l.Img.MaskOwner;
    if (unmasked) {
      l.Img.MaskBuf = nullptr;
      l.Img.MaskOwner = nullptr;
    }
    makePreview(l);
    l.Img.MaskBuf = maskBuf;
    l.Img.MaskOwner = maskOwner;
  }
  // A layer that left the set also changes the mask, so its old cells call for a new rendering.
  sets.RenderBack = sets.Back != t.DrawnBackMask || (sets.Back & t.PreviewChangedMask);
  sets.RenderFrame = sets.Frame != t.DrawnFrameMask || (sets.Frame & t.PreviewChangedMask);
  return sets;
}

void FinishDrawnLyrs(const TDrawnLyrSets& sets) {
  gLayers->DrawnFrameMask = sets.Frame;
  gLayers->DrawnBackMask = sets.Back;
  gLayers->PreviewChangedMask = 0;
}

void CombineLyrBufs(const uint8_t* frame, const uint8_t* back, uint8_t* result, size_t n,
                    bool overlap) {
  // Cells 100 and 40 give 100 without overlap and 255 with it.
  for (size_t i = 0; i < n; ++i) {
    const uint8_t f = frame[i], b = back[i];
    if (!overlap)
      result[i] = std::max(f, b);
    else
      result[i] = f == 0 ? b : (b != 0 ? 255 : f);
  }
}
