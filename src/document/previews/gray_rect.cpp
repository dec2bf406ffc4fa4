/*
 * Resamples a grey picture into a rectangle of a buffer and merges two buffers of equal layout.
 * Both functions first cut the rectangle to the buffer and then loop over the remaining cells
 * only, so positions may be negative or reach past the edges. A rectangle wholly outside leaves an
 * empty loop and an untouched target.
 */
#include "document/previews/gray_rect.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// The product is formed in size_t, since row times stride can exceed an int in a large picture.
size_t At(int stride, int row, int col) {
  return static_cast<size_t>(row) * static_cast<size_t>(stride) + static_cast<size_t>(col);
}

}  // namespace

void ScaleGrayRect(const uint8_t* src, int sw, int sh, int tw, int th, uint8_t* target, int bw,
                   int bh, int col, int row, bool nearest, bool keepLarger) {
  if (!src || !target || sw <= 0 || sh <= 0 || tw <= 0 || th <= 0 || bw <= 0 || bh <= 0) return;
  const int ss = GrayStride(sw), bs = GrayStride(bw);
  // The loop limits count rows of the scaled picture, not of the buffer. With row -3, th 10 and bh
  // 5 they are 3 and 8, which fill buffer rows 0 to 4. The 64-bit sums keep extreme positions from
  // overflowing.
  const int i0 = static_cast<int>(std::clamp<int64_t>(-int64_t{row}, 0, th));
  const int j0 = static_cast<int>(std::clamp<int64_t>(-int64_t{col}, 0, tw));
  const int i1 = static_cast<int>(std::min<int64_t>(th, int64_t{bh} - row));
  const int j1 = static_cast<int>(std::min<int64_t>(tw, int64_t{bw} - col));
  const double ky = static_cast<double>(sh) / th, kx = static_cast<double>(sw) / tw;
  if (nearest) {
    // The same samples, their columns worked out once for every row: a large picture drawn
    // into a larger one costs a load and a compare per cell.
    if (j0 >= j1) return;
    // The size is positive here; a negative difference would turn into a huge size_t.
    std::vector<int> columns(static_cast<size_t>(j1 - j0));
    for (int j = j0; j < j1; ++j)
      columns[static_cast<size_t>(j - j0)] =
          static_cast<int>(std::min((j + 0.5) * kx, static_cast<double>(sw - 1)));
    for (int i = i0; i < i1; ++i) {
      // Reducing 4 rows to 2 gives ky = 2, so target rows 0 and 1 take source rows 1 and 3.
      const int y0 = static_cast<int>(std::min((i + 0.5) * ky, static_cast<double>(sh - 1)));
      const uint8_t* in = src + At(ss, y0, 0);
      uint8_t* out = target + At(bs, row + i, col + j0);
      const size_t n = columns.size();
      if (sw == tw) {
        // Column for column: the sample of cell j is source column j.
        in += j0;
        if (keepLarger)
          for (size_t j = 0; j < n; ++j) out[j] = std::max(out[j], in[j]);
        else
          std::copy(in, in + n, out);
      } else if (keepLarger) {
        for (size_t j = 0; j < n; ++j) out[j] = std::max(out[j], in[columns[j]]);
      } else {
        for (size_t j = 0; j < n; ++j) out[j] = in[columns[j]];
      }
    }
    return;
  }
  for (int i = i0; i < i1; ++i) {
    // Enlarging 2 rows to 4 gives 0.25, 0.75, 1 and 1: the last two are held at the final row,
    // where y1 equals y0 and nothing past the source is read.
    const double y = std::min((i + 0.5) * ky, static_cast<double>(sh - 1));
    const int y0 = static_cast<int>(y);
    const int y1 = std::min(y0 + 1, sh - 1);
    const double fy = y - y0;
    for (int j = j0; j < j1; ++j) {
      const double x = std::min((j + 0.5) * kx, static_cast<double>(sw - 1));
      const int x0 = static_cast<int>(x);
      const int x1 = std::min(x0 + 1, sw - 1);
      const double fx = x - x0;
      // a and b are the values in columns x0 and x1 at height y; the sample lies between them by
      // fx.
      const double a = src[At(ss, y0, x0)] + (src[At(ss, y1, x0)] - src[At(ss, y0, x0)]) * fy;
      const double b = src[At(ss, y0, x1)] + (src[At(ss, y1, x1)] - src[At(ss, y0, x1)]) * fy;
      const double v = std::round(a + (b - a) * fx);
      uint8_t& cell = target[At(bs, row + i, col + j)];
      const auto value = static_cast<uint8_t>(std::clamp(v, 0.0, 255.0));
      if (!keepLarger || value > cell) cell = value;
    }
  }
}

void MergeGrayRect(bool exact, bool overlap, const uint8_t* src, uint8_t* target, int w, int h,
                   int x, int y, int tw, int th) {
  if (!src || !target || tw <= 0 || th <= 0) return;
  const int stride = GrayStride(tw);
  const int r0 = std::max(0, y), c0 = std::max(0, x);
  const int r1 = static_cast<int>(std::min<int64_t>(th, int64_t{y} + h));
  const int c1 = static_cast<int>(std::min<int64_t>(tw, int64_t{x} + w));
  // With overlap each source should be merged once into a cleared target, since a second merge of
  // the same cells would turn them all to 255.
  for (int r = r0; r < r1; ++r)
    for (int c = c0; c < c1; ++c) {
      const uint8_t s = src[At(stride, r, c)];
      uint8_t& t = target[At(stride, r, c)];
      if (!overlap) {
        t = std::max(t, s);
      } else if (t == 0) {
        // Lowering a full cell to 254 leaves 255 free to mark cells where layers meet.
        t = (s == 255 && !exact) ? 254 : s;
      } else if (s != 0) {
        t = 255;
      }
    }
}
