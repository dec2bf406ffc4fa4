/*
 * Builds the headers of new 8-bit pictures, either in memory for the caller or straight into a
 * working file. Both ways share the same geometry fields and grey palette; the file version can
 * also take over the resolution, reserved bytes and palette of a template picture.
 */
#include "raster/pictures/bmp8_header.h"

#include <array>
#include <cstring>

#include "common/files/le_bytes.h"
#include "raster/pictures/img_buf.h"

namespace {

// Info header fields, from the start of the info header.
constexpr size_t INFO_SIZE = 0, INFO_WIDTH = 4, INFO_HEIGHT = 8, INFO_PLANES = 12, INFO_BITS = 14,
                 INFO_COMPRESSION = 16, INFO_IMAGE_SIZE = 20, INFO_XRES = 24, INFO_YRES = 28,
                 INFO_COLORS_USED = 32, INFO_COLORS_IMPORTANT = 36;

// The geometry and format fields, the same for every new picture.
void SetPictureFields(uint8_t* info, int width, int height) {
  PutLe32(info + INFO_SIZE, BMP_INFO_HEADER_SIZE);
  PutLe32(info + INFO_WIDTH, static_cast<int32_t>(width));
  PutLe32(info + INFO_HEIGHT, static_cast<int32_t>(height));
  PutLeU16(info + INFO_PLANES, 1);
  PutLeU16(info + INFO_BITS, 8);
  PutLe32(info + INFO_COMPRESSION, 0u);
  // Row padding is not counted: 5 × 3 pixels give 15 here, although the stored rows take 24 bytes.
  PutLe32(info + INFO_IMAGE_SIZE, static_cast<uint32_t>(static_cast<uint64_t>(width) * height));
  // In an 8-bit BMP a count of 0 stands for the full 256 colours.
  PutLe32(info + INFO_COLORS_USED, 0u);
  PutLe32(info + INFO_COLORS_IMPORTANT, 0u);
}

void FillGreyPalette(uint8_t* palette) {
  for (uint32_t i = 0; i < 256; ++i) {
    uint8_t* e = palette + 4 * i;
    e[0] = e[1] = e[2] = static_cast<uint8_t>(i);
    e[3] = 0;
  }
}

}  // namespace

void FillBitmapInfo8(uint8_t* info, uint8_t* palette, int width, int height, double pixelSizeMm) {
  std::memset(info, 0, BMP_INFO_HEADER_SIZE);
  SetPictureFields(info, width, height);
  const double ppm = pixelSizeMm > 0 ? 1000.0 / pixelSizeMm : 0.0;
  // A pixel size of 0.25 mm gives 4000. A tiny size could exceed the 32-bit range, where the cast
  // would be undefined, so the value is capped first.
  const int32_t res = ppm < 2147483647.0 ? static_cast<int32_t>(ppm) : INT32_MAX;
  PutLe32(info + INFO_XRES, res);
  PutLe32(info + INFO_YRES, res);
  FillGreyPalette(palette);
}

bool WriteBmpHeader8(TImgFile& file, int width, int height, const TImgBuf* tmpl) {
  if (width < 1 || width > BMP_MAX_SIDE || height < 1 || height > BMP_MAX_SIDE) return false;
  std::array<uint8_t, BMP8_HEADER_SIZE> h{};
  uint8_t* info = h.data() + BMP_FILE_HEADER_SIZE;
  uint8_t* palette = info + BMP_INFO_HEADER_SIZE;
  if (tmpl && tmpl->InfoHeader) std::memcpy(info, tmpl->InfoHeader, BMP_INFO_HEADER_SIZE);
  // ViewBase starts with a file header only for a mapped file, so the four reserved bytes at
  // offset 6 are taken from there and not from a clipboard block.
  if (tmpl && tmpl->ViewBase && !tmpl->IsGlobal) std::memcpy(h.data() + 6, tmpl->ViewBase + 6, 4);
  if (tmpl && tmpl->Palette)
    std::memcpy(palette, tmpl->Palette, BMP_PALETTE_SIZE);
  else
    FillGreyPalette(palette);
  // This must follow the copy of the template's info header: it replaces the template's size and
  // format but leaves its resolution fields.
  SetPictureFields(info, width, height);
  h[0] = 'B';
  h[1] = 'M';
  const uint64_t rows = static_cast<uint64_t>(Bmp8Stride(width)) * static_cast<uint64_t>(height);
  PutLe32(h.data() + 2, static_cast<uint32_t>(rows + BMP8_HEADER_SIZE + 2));
  PutLe32(h.data() + 10, BMP8_HEADER_SIZE);
  // The template's bytes are already in h before the file is emptied, and the chain stops at the
  // first step that fails.
  return file.SetLength(0) && file.Seek(0) && file.Write(h.data(), h.size());
}
