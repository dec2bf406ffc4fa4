/*
 * Restarts the main screen buffer's header from a layer's own picture; all checks come before the
 * first write, so a refusal leaves the buffer as it was.
 */
#include "views/render/view_bmp_header.h"

#include <cstring>

#include "common/frame/state_queries.h"
#include "document/layers/layer.h"
#include "raster/pictures/bmp8_header.h"
#include "views/render/screen_buffers.h"

namespace {

// The info header's size-of-image field.
constexpr size_t kInfoImageSize = 20;

}  // namespace

bool TakeLayerBmpHeader(const TLayer& layer) {
  if (IsStone()) return false;
  const TImgBuf& img = layer.Img;
  TScreenBuffer& main = gScreenBufs.Main;
  if (!img.IsMapped() || !img.InfoHeader || !img.Palette || main.Header.size() < BITMAP_INFO8_SIZE)
    return false;
  uint8_t* header = main.Header.data();
  std::memcpy(header, img.InfoHeader, BMP_INFO_HEADER_SIZE);
  std::memcpy(header + BMP_INFO_HEADER_SIZE, img.Palette, BMP_PALETTE_SIZE);
  // Has to follow the copy above, which brings in the picture's own size; 0 is valid for
  // uncompressed bitmaps.
  std::memset(header + kInfoImageSize, 0, 4);
  gScreenBufs.IsRenderRequest = true;
  return true;
}
