#include "trace/rows/dot_row.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "document/layers/layer.h"
#include "raster/material/tones_layer.h"
#include "trace/frame_set.h"
#include "trace/rows/pix_span.h"
#include "trace/rows/row_pack.h"
#include "trace/rows/row_pixels.h"

namespace {

// The working picture while its file is mapped, else the layer's picture.
const TImgBuf* RowPicture(const TLayer* layer) {
  if (!layer) return nullptr;
  return layer->WorkImg.IsMapped() ? &layer->WorkImg : &layer->Img;
}

// Every dot below the least dot raised to it; empty positions stay empty. The dots of a
// halftone fall too irregularly for a branch on each to be foreseen: the loops choose without.
void RaiseDots(uint8_t* v, int32_t n) {
  int32_t k = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), least = _mm_set1_epi8(static_cast<char>(ROW_MIN_DOT));
  for (; k + 16 <= n; k += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v + k));
    const __m128i r = _mm_andnot_si128(_mm_cmpeq_epi8(a, zero), _mm_max_epu8(a, least));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(v + k), r);
  }
#endif
  for (; k < n; ++k) v[k] = v[k] ? std::max(v[k], ROW_MIN_DOT) : uint8_t{0};
}

// The pixels of the line, as the controller takes them: every pixel of the span (the last
// one is left empty only where the line would run past the picture's right edge), dots the
// tone selection drops made empty, and values below the least dot raised to it.
void ReadLinePixels(const TLayer* layer, const TFrameLine& l, uint8_t* out) {
  const int32_t n = std::max(l.bw, 0);
  if (n == 0) return;
  const TImgBuf* picture = RowPicture(layer);
  if (!picture) {
    std::memset(out, 0, static_cast<size_t>(n));
    return;
  }
  const int32_t read = int64_t{l.bx} + n > picture->Width ? n - 1 : n;
  ReadRowPixels(*picture, l.bx, read, l.by, out);
  if (read < n) out[n - 1] = 0;
  if (!IsTonesEngraveLayer(layer->Material)) {
    RaiseDots(out, n);
    return;
  }
  const uint64_t mask =
      (uint64_t{layer->Material.SelTones1} << 32) | uint64_t{layer->Material.SelTones0};
  for (int32_t k = 0; k < n; ++k) {
    const uint8_t v = out[k];
    const bool kept = v != 0 && ((mask >> (v >> 2)) & 1);
    out[k] = kept ? std::max(v, ROW_MIN_DOT) : uint8_t{0};
  }
}

// The last lead-in byte marks a first pixel that is a dot; an empty position before a dot
// becomes a mark.
void MarkDots(uint8_t* row, int32_t lead, int32_t n) {
  uint8_t* pixels = row + lead;
  if (n > 0 && pixels[0] >= ROW_MIN_DOT) row[lead - 1] = ROW_LEAD_MARK;
  int32_t k = 0;
#if defined(__SSE2__)
  // A block is read with the position after it before it is written: marks never make marks.
  const __m128i zero = _mm_setzero_si128(), below = _mm_set1_epi8(static_cast<char>(ROW_MIN_DOT - 1));
  const __m128i mark = _mm_set1_epi8(static_cast<char>(ROW_MARK));
  for (; k + 17 <= n; k += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + k));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + k + 1));
    const __m128i emptyA = _mm_cmpeq_epi8(_mm_subs_epu8(a, below), zero);
    const __m128i emptyB = _mm_cmpeq_epi8(_mm_subs_epu8(b, below), zero);
    const __m128i before = _mm_andnot_si128(emptyB, emptyA);
    const __m128i r = _mm_or_si128(_mm_and_si128(before, mark), _mm_andnot_si128(before, a));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + k), r);
  }
#endif
  for (; k + 1 < n; ++k) {
    if (pixels[k] < ROW_MIN_DOT && pixels[k + 1] >= ROW_MIN_DOT) pixels[k] = ROW_MARK;
  }
}

}  // namespace

int MakeFramePixRow(TDotRowLink& link, const TFrame& frame, int32_t xStart, uint8_t* buffer,
                    int64_t& timeOut, int frameNumber) {
  if (frame.kind != FRM_LINE) return 0;
  const TPixSpanKey key{gFrameSet.RampSteps, gFrameSet.EffStepX, gFrameSet.CpStep};
  int32_t bx = 0, bw = 0, rem = 0;
  const int spanOk = AfGetFramePixRow(frame.x, xStart, key, bx, bw, rem);
  timeOut = key.EffStepX != 0 ? link.TimerPeriod * rem / key.EffStepX : 0;
  if (link.Log) {
    if (!spanOk) {
      link.Log(" Error: AfGetFramePixRow() == 0\n");
    } else if (bx != frame.l.bx || bw != frame.l.bw) {
      link.Log(" Error: frm=%d, (bx=%d, frm.l.bx=%d), (bw=%d, frm.l.bw=%d)\n", frameNumber, bx,
               frame.l.bx, bw, frame.l.bw);
    }
  }
  const int32_t lead = std::max(link.NPreImp, 0);
  const int32_t n = std::max(frame.l.bw, 0);
  std::memset(buffer, 0, static_cast<size_t>(lead));
  uint8_t* pixels = buffer + lead;
  ReadLinePixels(link.Layer, frame.l, pixels);
  if (!(frame.flags & FRF_FWD)) std::reverse(pixels, pixels + n);
  if (lead > 0) MarkDots(buffer, lead, n);
  const int packed = PackDotRow(buffer, lead + n);
  link.PixBytesRead += n;
  link.PackedBytes += packed;
  return packed;
}
