/*
 * Turns a zoomed window of an 8-bit picture into screen bytes. SamplePicture builds one index
 * table per axis, picks the row loop made for the picture's coding, mask and rule, and runs it for
 * each view row the picture reaches. Within a row each pixel has its offset code taken off first,
 * then the mask applied, then the rule, because the mask and the rule work on plain values. Rows
 * are counted from the top but stored bottom first, so they are flipped both on reading and on
 * writing.
 */
#include "views/render/picture_sampler.h"

#include <cstring>
#include <vector>

#include "raster/pictures/img_buf.h"
#include "raster/pictures/pixel_offset_table.h"
#include "views/render/sample_table.h"
#include "views/render/screen_buffers.h"
#include "views/render/screen_palette.h"

TRenderPicture RenderPictureOf(const TImgBuf& img) {
  TRenderPicture p;
  if (!img.Pixels) return p;
  p.Pixels = img.Pixels;
  p.Width = img.Width;
  p.Height = img.Height;
  p.Stride = img.Stride;
  p.IsOffsetCoded = img.IsOffsetCoded != 0;
  const TImgBuf* m = img.MaskBuf;
  // The sampler reads the mask at the picture's own stored row and column without a bounds test,
  // so a mask smaller than the picture is ignored. A taller one lines up with the picture at the
  // bottom row.
  if (m && img.MaskOwner && img.MaskOwner->IsMaskOn && m->Pixels && m->Width >= img.Width &&
      m->Height >= img.Height) {
    p.Mask = m->Pixels;
    p.MaskStride = m->Stride;
    p.IsMaskOffsetCoded = m->IsOffsetCoded != 0;
    p.MaskHide = img.MaskOwner->MaskMode == 1;
  }
  return p;
}

uint8_t OverlayValue(uint8_t value, uint32_t tones0, uint32_t tones1, int base) {
  const uint32_t tones = value < 128 ? tones0 : tones1;
  // Each bit selects four neighbouring values. Value 130 uses tones1, bit 130 / 4 % 32 = 0, and
  // with base 24 shows as 24 + 65 = 89. A base from 129 to 254 could wrap past 255 for high
  // values.
  if (value == 0 || !((tones >> ((value / 4) % 32)) & 1)) return 0;
  return static_cast<uint8_t>(base == 255 ? 255 : base + value / 2);
}

namespace {

enum : int { MASK_NONE = 0, MASK_CAP_VALUE = 1, MASK_HIDE_VALUE = 2 };

// One row of view pixels; the loop is made once per way of reading the picture, so that the
// per-pixel work stays a table look-up and a few integer steps.
template <bool Coded, int MaskKind, int Rule>
void SampleRow(const TRenderPicture& pic, const TPixelRule& rule, size_t rowOffset,
               size_t maskRowOffset, int pictureRow, int originX, const int32_t* cols, int n,
               uint8_t* out) {
  const uint8_t* src = pic.Pixels + rowOffset + originX;
  const uint8_t* mask = MaskKind != MASK_NONE ? pic.Mask + maskRowOffset + originX : nullptr;
  const uint8_t* relief = nullptr;
  if constexpr (Rule == PIXEL_RULE_RELIEF) {
    const TReliefMaskView* r = rule.Relief;
    // Picture rows below the end of the relief grid leave this null, and their mask bytes then
    // count as 0.
    if (r && r->Bytes && pictureRow < r->Height) relief = r->RowFromTop(pictureRow);
  }
  for (int d = 0; d < n; ++d) {
    const int32_t c = cols[d];
    uint8_t v = src[c];
    // The code depends on the byte's place in the whole buffer, so the index includes the row
    // offset and the origin. The subtraction wraps modulo 256: a stored 3 with code 5 gives 254.
    if constexpr (Coded) v = static_cast<uint8_t>(v - PixelOffsetCode(rowOffset + originX + c));
    if constexpr (MaskKind != MASK_NONE) {
      uint8_t m = mask[c];
      // The mask has its own coding flag and stride, so its code is looked up by its own buffer
      // position, not the picture's.
      if (pic.IsMaskOffsetCoded)
        m = static_cast<uint8_t>(m - PixelOffsetCode(maskRowOffset + originX + c));
      if constexpr (MaskKind == MASK_HIDE_VALUE)
        v = m ? 0 : v;
      else
        v = v < m ? v : m;
    }
    if constexpr (Rule == PIXEL_RULE_OVERLAY) {
      v = OverlayValue(v, rule.Tones0, rule.Tones1, rule.Base);
    } else if constexpr (Rule == PIXEL_RULE_RELIEF) {
      const int x = originX + c;
      const uint8_t mb = relief && x < rule.Relief->Width ? relief[x] : 0;
      v = ReliefScreenValue(v, mb, rule.ShowAlphaMask);
    }
    out[d] = v;
  }
}

using TRowSampler = void (*)(const TRenderPicture&, const TPixelRule&, size_t, size_t, int, int,
                             const int32_t*, int, uint8_t*);

// Turns the run-time rule into a template argument; a kind that is neither overlay nor relief is
// sampled as plain.
template <bool Coded, int MaskKind>
TRowSampler PickRule(int rule) {
  if (rule == PIXEL_RULE_OVERLAY) return &SampleRow<Coded, MaskKind, PIXEL_RULE_OVERLAY>;
  if (rule == PIXEL_RULE_RELIEF) return &SampleRow<Coded, MaskKind, PIXEL_RULE_RELIEF>;
  return &SampleRow<Coded, MaskKind, PIXEL_RULE_PLAIN>;
}

template <bool Coded>
TRowSampler PickMask(int maskKind, int rule) {
  if (maskKind == MASK_CAP_VALUE) return PickRule<Coded, MASK_CAP_VALUE>(rule);
  if (maskKind == MASK_HIDE_VALUE) return PickRule<Coded, MASK_HIDE_VALUE>(rule);
  return PickRule<Coded, MASK_NONE>(rule);
}

}  // namespace

bool SamplePicture(const TRenderPicture& pic, int originX, int originY, int zoom, int width,
                   int height, const TPixelRule& rule, uint8_t* dst, int dstStride) {
  if (!pic.Pixels || zoom <= 0 || width <= 0 || height <= 0) return false;
  // With the origin inside the picture, both tables get at least one available pixel, and indexes
  // added to the origin stay within the picture.
  if (originX < 0 || originY < 0 || originX >= pic.Width || originY >= pic.Height) return false;
  std::vector<int32_t> cols(static_cast<size_t>(width)), rows(static_cast<size_t>(height));
  const int nCols = BuildSampleTable(zoom, width, pic.Width - originX, cols.data());
  const int nRows = BuildSampleTable(zoom, height, pic.Height - originY, rows.data());
  const int maskKind = !pic.Mask ? MASK_NONE : pic.MaskHide ? MASK_HIDE_VALUE : MASK_CAP_VALUE;
  const TRowSampler sample = pic.IsOffsetCoded ? PickMask<true>(maskKind, rule.Kind)
                                               : PickMask<false>(maskKind, rule.Kind);
  for (int r = 0; r < height; ++r) {
    // View row 0 is the top one and goes to the last buffer row: with height 4 it is written to
    // row 3.
    uint8_t* out = dst + static_cast<size_t>(height - 1 - r) * dstStride;
    // When minifying, the picture can end before the view does. The rest is written as 0, so dst
    // needs no clearing beforehand.
    if (r >= nRows) {
      std::memset(out, 0, static_cast<size_t>(width));
      continue;
    }
    const int pictureRow = originY + rows[static_cast<size_t>(r)];
    // With Height 100, originY 10 and a table entry of 5, picture row 15 is stored row 84.
    const int stored = pic.Height - 1 - pictureRow;
    sample(pic, rule, static_cast<size_t>(stored) * pic.Stride,
           static_cast<size_t>(stored) * pic.MaskStride, pictureRow, originX, cols.data(), nCols,
           out);
    if (nCols < width) std::memset(out + nCols, 0, static_cast<size_t>(width - nCols));
  }
  // A picture too small for the zoom can give no pixel at all: at 25 % it takes four picture
  // pixels to yield one, so three give none. dst is then all 0 and the result false.
  return nCols > 0 && nRows > 0;
}
