#include "views/render/layer_render.h"

#include <algorithm>
#include <cstring>

#include "common/files/le_bytes.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/pictures/contrast_stretch.h"
#include "document/layers/layer.h"
#include "raster/material/comb_layer.h"
#include "raster/pictures/bmp8_header.h"
#include "views/render/picture_sampler.h"
#include "views/render/sample_table.h"
#include "views/render/relief_mask_view.h"
#include "views/render/screen_buffers.h"

namespace {

// Info header fields the render fills.
constexpr size_t INFO_WIDTH = 4, INFO_HEIGHT = 8, INFO_IMAGE_SIZE = 20;

void SetHeaderSize(TScreenBuffer& dst, int width, int height) {
  if (dst.Header.size() < BITMAP_INFO8_SIZE) dst.Header.assign(BITMAP_INFO8_SIZE, 0);
  uint8_t* info = dst.Header.data();
  PutLe32(info + INFO_WIDTH, static_cast<int32_t>(width));
  PutLe32(info + INFO_HEIGHT, static_cast<int32_t>(height));
  PutLe32(info + INFO_IMAGE_SIZE, static_cast<uint32_t>(width) * static_cast<uint32_t>(height));
}

// The overlay's colours in the view's header: entry i is red i.
void FillRedRamp(TScreenBuffer& dst) {
  uint8_t* palette = dst.Header.data() + BMP_INFO_HEADER_SIZE;
  for (size_t i = 0; i < 256; ++i) {
    uint8_t* e = palette + 4 * i;
    e[0] = e[1] = 0;
    e[2] = static_cast<uint8_t>(i);
    e[3] = 0;
  }
}

// A scroll position of 75 % aligned to a multiple of 3 view pixels (4 picture pixels), so that
// scrolling does not change which picture pixels are left out.
int32_t AlignTo3(int32_t v) {
  const int32_t r = v % 3;
  return v - r + (r == 2 ? 3 : 0);
}

uint8_t LargestValue(const TScreenBuffer& b) {
  uint8_t m = 0;
  for (int r = 0; r < b.ImgHeight; ++r) {
    const uint8_t* row = b.Pixels.data() + static_cast<size_t>(r) * b.ImgStride;
    m = std::max(m, *std::max_element(row, row + b.ImgWidth));
  }
  return m;
}

}  // namespace

int RenderLayerToScreen(bool overlay, TScreenBuffer& dst, bool fillHeader, int x, int y, int width,
                        int height, int zoom, const TLyrViewState& view) {
  dst.ImgWidth = dst.ImgHeight = dst.ImgStride = 0;
  const TLayer* layer = GetRasterLyr(-1);
  const TShownImage shown = GetShownLyrImage(view, false);
  if (!layer || !shown.Img || !shown.Img->Pixels || zoom <= 0 || x < 0 || y < 0) return 0;
  const bool preview = view.StonePreview && shown.Img == view.StonePreview;
  const bool working = shown.Img == &layer->WorkImg;
  const int cellFactor = UsesCombLayer(layer->Material);
  const bool cellPicture =
      cellFactor > 1 && (working || (preview && layer->Material.MtMode == MT_COMBINED));
  int64_t ox = static_cast<int64_t>(x) * 100 / zoom;
  int64_t oy = static_cast<int64_t>(y) * 100 / zoom;
  int z = zoom;
  if (cellPicture && !IsSurfMode()) {
    ox *= cellFactor;
    oy *= cellFactor;
    z = zoom / cellFactor;
  } else if (preview) {
    ox = ox * 4 + 2;
    oy = oy * 4 + 2;
    z = zoom / 4;
  }
  if (&dst == &gScreenBufs.Main) {
    gScreenBufs.OriginX = static_cast<int32_t>(std::min<int64_t>(ox, INT32_MAX));
    gScreenBufs.OriginY = static_cast<int32_t>(std::min<int64_t>(oy, INT32_MAX));
    gScreenBufs.OriginZoom = z;
  }
  if (z <= 0 || ox >= shown.Img->Width || oy >= shown.Img->Height) return 0;
  width = std::min({width, shown.Width - x, dst.Width});
  height = std::min({height, shown.Height - y, dst.Height});
  if (width <= 0 || height <= 0 || !dst.IsAllocated()) return 0;

  TPixelRule rule;
  if (overlay) {
    rule.Kind = PIXEL_RULE_OVERLAY;
    rule.Tones0 = layer->Material.SelTones0;
    rule.Tones1 = layer->Material.SelTones1;
    rule.Base = working ? (cellFactor > 1 ? 255 : 96) : 24;
  } else if (IsSurfMode()) {
    rule.Kind = PIXEL_RULE_RELIEF;
    rule.Relief = &gScreenBufs.ReliefMask;
    rule.ShowAlphaMask = XOptions.ScanOpt.IsShowAlphaMask != 0;
  }
  const int stride = Bmp8Stride(width);
  if (!SamplePicture(RenderPictureOf(*shown.Img), static_cast<int>(ox), static_cast<int>(oy), z,
                     width, height, rule, dst.Pixels.data(), stride))
    return 0;
  dst.ImgWidth = width;
  dst.ImgHeight = height;
  dst.ImgStride = stride;
  if (preview && !cellPicture && !overlay)
    StretchContrast(dst.Pixels.data(), width, height, LargestValue(dst));
  if (fillHeader) {
    if (overlay) {
      if (gScreenBufs.Overlay.Header.size() == BITMAP_INFO8_SIZE && &dst != &gScreenBufs.Overlay)
        dst.Header = gScreenBufs.Overlay.Header;
      SetHeaderSize(dst, width, height);
      FillRedRamp(dst);
    } else {
      SetHeaderSize(dst, width, height);
    }
  }
  return 1;
}

int UpdateScreenBuffer(const TViewRenderState& view) {
  if (IsSurfMode()) SyncReliefMaskView();
  TScreenBuffers& s = gScreenBufs;
  if (view.ClientWidth <= 0 || view.ClientHeight <= 0) return 0;
  const TRect client{0, 0, view.ClientWidth, view.ClientHeight};
  bool render = view.Zoom != s.LastZoom || client != s.LastClient;
  int32_t sx = view.ScrollX, sy = view.ScrollY;
  const TLayer* layer = GetRasterLyr(-1);
  if (view.Zoom == 75 && s.IsAlign75 && !(layer && UsesCombLayer(layer->Material) > 1)) {
    sx = AlignTo3(sx);
    sy = AlignTo3(sy);
  }
  if (!render) render = sx != s.LastScrollX || sy != s.LastScrollY || s.IsRenderRequest;
  if (!render) return 0;
  s.IsRenderRequest = false;
  // A screen larger than the one the buffers were made for (a window moved to a bigger
  // monitor) gets larger buffers rather than a cut picture.
  if (view.ClientWidth > s.Main.Width || view.ClientHeight > s.Main.Height) {
    const int w = std::max(view.ClientWidth, s.Main.Width),
              h = std::max(view.ClientHeight, s.Main.Height);
    AllocScreenBuffer(true, false, w, h);
    // The overlay exists only while the halftones are shown.
    if (s.Overlay.IsAllocated()) AllocScreenBuffer(true, true, w, h);
  }
  s.LastZoom = view.Zoom;
  s.LastClient = client;
  s.LastScrollX = sx;
  s.LastScrollY = sy;
  UpdateScreenPalette();
  const int rendered = RenderLayerToScreen(false, s.Main, true, sx, sy, view.ClientWidth,
                                           view.ClientHeight, view.Zoom, view.Lyr);
  s.Overlay.ImgWidth = s.Overlay.ImgHeight = s.Overlay.ImgStride = 0;
  if (!IsSurfMode() && layer && XOptions.IsTonesEngraveOn &&
      (layer->Material.SelTones0 != 0 || layer->Material.SelTones1 != 0) && s.Overlay.IsAllocated())
    RenderLayerToScreen(true, s.Overlay, true, sx, sy, view.ClientWidth, view.ClientHeight,
                        view.Zoom, view.Lyr);
  return rendered;
}

void GetZoomedSpan(int offset, int q, int limit, int& first, int& end) {
  first = end = 0;
  if (q <= 0 || offset < 0) return;
  first = static_cast<int>(std::min<int64_t>(65536LL * offset / q, limit));
  end = static_cast<int>(std::min<int64_t>(65536LL * (offset + 1) / q, limit));
}

namespace {

// The view pixels [first, end) that show picture pixel `offset` from the render's origin,
// along one axis, within limit view pixels.
void ViewSpanOf(int offset, int zoom, int limit, int& first, int& end) {
  first = end = 0;
  if (offset < 0 || zoom <= 0) return;
  if (zoom >= 100) {
    GetZoomedSpan(offset, MagnifyStep(zoom), limit, first, end);
    return;
  }
  const int64_t a = MinifyStep(zoom);
  const int64_t sum = (static_cast<int64_t>(offset) + 1) * a;
  if (sum % 65536 >= a) return;  // a pixel the view leaves out
  const int64_t pos = sum / 65536 - 1;
  if (pos < limit) {
    first = static_cast<int>(pos);
    end = first + 1;
  }
}

}  // namespace

namespace {

// The view rows [y0, y1) that show picture row y; false when the row is not on screen.
bool ViewRowsOf(int y, int& y0, int& y1) {
  const TScreenBuffers& s = gScreenBufs;
  const TScreenBuffer& b = s.Main;
  if (b.ImgWidth <= 0 || b.ImgHeight <= 0) return false;
  ViewSpanOf(y - s.OriginY, s.OriginZoom, b.ImgHeight, y0, y1);
  return y0 < y1;
}

// The screen bytes in view rows [y0, y1) that show pixel (x, y) of the picture the view shows;
// the rectangle of the view they cover, empty when the pixel is not on screen.
TRect ShowLayerPixel(int x, int y, int y0, int y1, uint8_t value) {
  TScreenBuffers& s = gScreenBufs;
  TScreenBuffer& b = s.Main;
  int x0 = 0, x1 = 0;
  ViewSpanOf(x - s.OriginX, s.OriginZoom, b.ImgWidth, x0, x1);
  if (x0 >= x1) return {};
  uint8_t shown = value;
  if (IsSurfMode()) {
    SyncReliefMaskView();
    const TReliefMaskView& m = s.ReliefMask;
    const uint8_t mb =
        m.Bytes && x < m.Width && y < m.Height ? m.RowFromTop(y)[x] : 0;
    shown = ReliefScreenValue(value, mb, XOptions.ScanOpt.IsShowAlphaMask != 0);
  }
  for (int r = y0; r < y1; ++r)
    std::memset(b.Pixels.data() + static_cast<size_t>(b.ImgHeight - 1 - r) * b.ImgStride + x0,
                shown, static_cast<size_t>(x1 - x0));
  return TRect{x0, y0, x1, y1};
}

// The current layer's picture when it has pixels.
TImgBuf* CurrentLayerPicture() {
  TLayer* layer = GetRasterLyr(-1);
  if (!layer || !layer->Img.Pixels || layer->Img.Width <= 0 || layer->Img.Height <= 0)
    return nullptr;
  return &layer->Img;
}

// Whether the view shows the picture; when not, it is drawn again from it at the next paint.
bool IsPictureShown(const TImgBuf& img) {
  if (GetShownLyrImage(ReadLyrViewState(), false).Img == &img) return true;
  gScreenBufs.IsRenderRequest = true;
  return false;
}

}  // namespace

TRect SetLayerPixelAndShow(int x, int y, uint8_t value) {
  TImgBuf* img = CurrentLayerPicture();
  if (!img) return {};
  x = std::clamp(x, 0, img->Width - 1);
  y = std::clamp(y, 0, img->Height - 1);
  img->SetPixel(static_cast<size_t>(img->Height - y - 1) * img->Stride + x, value);
  int y0 = 0, y1 = 0;
  if (!IsPictureShown(*img) || !ViewRowsOf(y, y0, y1)) return {};
  return ShowLayerPixel(x, y, y0, y1, value);
}

TRect SetLayerRunAndShow(int x, int y, int dir, const uint8_t* values, int count) {
  TImgBuf* img = CurrentLayerPicture();
  if (!img || y < 0 || y >= img->Height || count <= 0) return {};
  const size_t row = static_cast<size_t>(img->Height - y - 1) * img->Stride;
  int n = 0;
  for (; n < count; ++n) {
    const int xi = x + n * dir;
    if (xi < 0 || xi >= img->Width) break;
    img->SetPixel(row + static_cast<size_t>(xi), values[n]);
  }
  int y0 = 0, y1 = 0;
  if (n == 0 || !IsPictureShown(*img) || !ViewRowsOf(y, y0, y1)) return {};
  // Only the columns from the render's origin on can be on screen.
  const int originX = gScreenBufs.OriginX;
  TRect all{};
  bool any = false;
  for (int i = 0; i < n; ++i) {
    const int xi = x + i * dir;
    if (xi < originX) {
      if (dir < 0) break;
      continue;
    }
    const TRect r = ShowLayerPixel(xi, y, y0, y1, values[i]);
    if (r.right <= r.left) continue;
    all = any ? TRect{std::min(all.left, r.left), std::min(all.top, r.top),
                      std::max(all.right, r.right), std::max(all.bottom, r.bottom)}
              : r;
    any = true;
  }
  return all;
}
