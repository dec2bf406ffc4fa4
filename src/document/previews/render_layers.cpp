/*
 * Draws the layers' previews into the frame and back buffers and combines them into the bitmap the
 * view shows. UpdateMergedLyrsBitmap runs the whole pass: it makes the buffers anew when the size
 * changes, asks PrepareDrawnLyrs what is out of date, has RenderLyrsToBuf redraw only that, and
 * closes with FinishDrawnLyrs. Positions stay in layer units as doubles until ToView scales and
 * rounds them to pixels.
 */
#include "document/previews/render_layers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/options/options_record.h"
#include "document/previews/drawn_layers.h"
#include "document/previews/gray_rect.h"
#include "document/layers/layer_table.h"

namespace {

// Half the preview margin a vector preview carries around the drawing, in preview pixels.
constexpr double VEC_PREVIEW_MARGIN = 3.2;

struct TUnitRect {
  double x = 0, y = 0, w = 0, h = 0;
};

int32_t ToPixel(double v) { return static_cast<int32_t>(std::lround(v)); }

TLyrViewRect ToView(const TUnitRect& r, double scale) {
  // Both edges are rounded and the width is their difference, so neighbouring rectangles meet
  // without a gap. With x 10.4 and w 5.4 at scale 1 the edges are 10 and 16, giving 6, where
  // rounding the width alone would give 5.
  const int32_t x = ToPixel(r.x * scale), y = ToPixel(r.y * scale);
  return {x, y, ToPixel((r.x + r.w) * scale) - x, ToPixel((r.y + r.h) * scale) - y};
}

// The layer's top-left and the factor its size takes: a member of the image frame in transform
// mode stands at the frame origin plus its scaled offset.
void LyrOrigin(const TLayers& t, const TLayer& l, double& x, double& y, double& k) {
  k = 1.0;
  x = l.X;
  y = l.Y;
  if (t.IsTransform && (t.FrameMask & (1u << l.Slot))) {
    k = t.TransformScale;
    x = t.FrameX + l.FrameOfsX * k;
    y = t.FrameY + l.FrameOfsY * k;
  }
}

// The picture's rectangle in units: its cells by the material's step.
TUnitRect RasterRect(const TLayers& t, const TLayer& l) {
  // While a working picture is mapped, its size counts, and the preview is stretched to that
  // rectangle.
  const TImgBuf& pic = l.WorkImg.IsMapped() ? l.WorkImg : l.Img;
  double x, y, k;
  LyrOrigin(t, l, x, y, k);
  const double step = static_cast<double>(l.Material.CpStep) * k;
  return {x, y, step * pic.Width, step * pic.Height};
}

// The drawing's rectangle in units (bounds in micrometres × 16), and with the preview's margin.
void VectorRects(const TLayers& t, const TLayer& l, TUnitRect& drawing, TUnitRect& preview) {
  double x, y, k;
  LyrOrigin(t, l, x, y, k);
  drawing = {x, y, l.VecW * 16.0 * k, l.VecH * 16.0 * k};
  // The margin is turned from preview pixels into layer units: with PreviewScale 10 and k 1 it is
  // 512 on each side. Without it the drawing would be squeezed inside its own bounds, since the
  // preview raster includes the margin.
  const double m = VEC_PREVIEW_MARGIN * l.PreviewScale * 16.0 * k;
  preview = {x - m, y - m, drawing.w + 2 * m, drawing.h + 2 * m};
}

// Rectangles that only touch the window's edge do not count as meeting it.
bool Meets(const TLyrViewRect& r, int w, int h) {
  return r.w > 0 && r.h > 0 && r.x < w && r.y < h && r.x + r.w > 0 && r.y + r.h > 0;
}

bool Inside(const TLyrViewRect& r, int w, int h) {
  return r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= h;
}

void Resize(std::vector<uint8_t>& b, size_t n) { b.assign(n, 0); }

}  // namespace

// Adds the layers to buf in slot order and does not clear it, so the caller has to do that first.
// scratch must be as large as buf, and its contents are lost.
void RenderLyrsToBuf(TLyrView& view, uint32_t slotMask, uint8_t* buf, uint8_t* scratch, int w,
                     int h) {
  const TLayers& t = *gLayers;
  const size_t size = static_cast<size_t>(GrayStride(w)) * static_cast<size_t>(h);
  const bool overlap = XOptions.IsShowLyrOverlap != 0;
  for (int slot = 0; slot <= t.MaxKeyedSlot && slot < MAX_N_LAYERS; ++slot) {
    if (!(slotMask & (1u << slot))) continue;
    TLayer& l = gLayers->GetLyr(slot);
    TUnitRect placed, drawn;
    if (l.IsVector())
      VectorRects(t, l, drawn, placed);
    else
      placed = drawn = RasterRect(t, l);
    TLyrViewRect r = ToView(placed, view.Scale);
    // Only the drawing position is scrolled; the rectangles stored in SlotRects stay unscrolled.
    r.x -= view.ScrollX;
    r.y -= view.ScrollY;
    const TLyrPreview* p = l.Preview.get();
    if (p && p->Width > 0 && p->Height > 0 && Meets(r, w, h)) {
      std::memset(scratch, 0, size);
      // Each layer is scaled alone into scratch, so that the merge can compare its cells with
      // those of the layers already in buf. Nearest sampling keeps the preview's own values
      // instead of blending them.
      ScaleGrayRect(p->Pixels.data(), p->Width, p->Height, r.w, r.h, scratch, w, h, r.x, r.y,
                    true, false);
      MergeGrayRect(false, overlap, scratch, buf, r.w, r.h, r.x, r.y, w, h);
    }
    // A layer wholly inside the window, margin included, gets an empty rectangle; one that is cut
    // off or out of sight gets the drawing's rectangle without the margin.
    view.SlotRects[static_cast<size_t>(slot)] =
        Inside(r, w, h) ? TLyrViewRect{} : ToView(drawn, view.Scale);
  }
}

bool UpdateMergedLyrsBitmap(TLyrView& view, TMergedLyrBufs& bufs, int w, int h, bool build,
                            const std::function<void(TLayer&)>& makePreview) {
  // Without build the buffers are freed; a new size also drops them, and they are made again
  // below.
  if (!build || w != bufs.Width || h != bufs.Height) {
    bufs = TMergedLyrBufs{};
    if (!build || w <= 0 || h <= 0) return false;
  }
  const size_t size = static_cast<size_t>(GrayStride(w)) * static_cast<size_t>(h);
  // An empty Result means the buffers were just dropped or never made, so every preview has to
  // count as changed.
  const bool fresh = bufs.Result.empty();
  if (fresh) {
    bufs.Width = w;
    bufs.Height = h;
    Resize(bufs.Frame, size);
    Resize(bufs.Back, size);
    Resize(bufs.Result, size);
    for (int slot = 0; slot <= gLayers->MaxKeyedSlot && slot < MAX_N_LAYERS; ++slot)
      if (gLayers->DrawKeys[static_cast<size_t>(slot)] != -1)
        view.SlotRects[static_cast<size_t>(slot)] = {};
  }
  const TDrawnLyrSets sets = PrepareDrawnLyrs(fresh, makePreview);
  for (int slot = 0; slot < MAX_N_LAYERS; ++slot)
    if (sets.Hidden & (1u << slot)) view.SlotRects[static_cast<size_t>(slot)] = {};
  if (sets.RenderBack) {
    std::fill(bufs.Back.begin(), bufs.Back.end(), 0);
    // Result serves as scratch here, which destroys the combined picture; any rendering must
    // therefore be followed by CombineLyrBufs.
    RenderLyrsToBuf(view, sets.Back, bufs.Back.data(), bufs.Result.data(), w, h);
  }
  if (sets.RenderFrame) {
    std::fill(bufs.Frame.begin(), bufs.Frame.end(), 0);
    RenderLyrsToBuf(view, sets.Frame, bufs.Frame.data(), bufs.Result.data(), w, h);
  }
  // False tells the caller that the bitmap is unchanged. New buffers without any layer still go
  // on, so that an empty result is made once.
  if (!sets.RenderBack && !sets.RenderFrame && bufs.HasResult) return false;
  CombineLyrBufs(bufs.Frame.data(), bufs.Back.data(), bufs.Result.data(), size,
                 XOptions.IsShowLyrOverlap != 0);
  bufs.HasResult = true;
  FinishDrawnLyrs(sets);
  return true;
}
