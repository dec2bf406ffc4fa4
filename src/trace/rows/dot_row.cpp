#include "trace/rows/dot_row.h"

#include <algorithm>
#include <cstring>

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
  const bool tones = IsTonesEngraveLayer(layer->Material);
  const uint64_t mask =
      (uint64_t{layer->Material.SelTones1} << 32) | uint64_t{layer->Material.SelTones0};
  for (int32_t k = 0; k < n; ++k) {
    uint8_t& v = out[k];
    if (v == 0) continue;
    if (tones && !((mask >> (v >> 2)) & 1)) {
      v = 0;
      continue;
    }
    if (v < ROW_MIN_DOT) v = ROW_MIN_DOT;
  }
}

// The last lead-in byte marks a first pixel that is a dot; an empty position before a dot
// becomes a mark.
void MarkDots(uint8_t* row, int32_t lead, int32_t n) {
  uint8_t* pixels = row + lead;
  if (n > 0 && pixels[0] >= ROW_MIN_DOT) row[lead - 1] = ROW_LEAD_MARK;
  for (int32_t k = 0; k + 1 < n; ++k) {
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
