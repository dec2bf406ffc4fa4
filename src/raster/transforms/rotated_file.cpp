#include <algorithm>
#include <vector>

#include "raster/pictures/img_buf.h"
#include "raster/pictures/pixel_view.h"
#include "raster/transforms/picture_file_writer.h"
#include "raster/transforms/picture_writers.h"

namespace {

// Output rows built at once: each is one source column, so a band of them takes a short span
// of every source row instead of one pixel of each row per output row, which would walk the
// whole mapped picture once for every output row. Polls fall on multiples of 256 rows.
constexpr int kRotateBand = 128;
static_assert(256 % kRotateBand == 0);

}  // namespace

bool WriteRotatedFile(const std::string& path, const TImgBuf& src, bool ccw, bool* cancel) {
  const int w = src.Width, h = src.Height;
  TPictureFileWriter out(path, cancel);
  if (!src.Pixels || !out.Begin(h, w, src)) return false;
  TPictureFileWriter::MapSourceRows(src, 0, h);
  const TPixelView view = PixelViewOf(src);
  const auto stride = static_cast<size_t>(out.Stride());
  // Output row s holds source column s turning counter-clockwise, column w - 1 - s clockwise;
  // its pixel c comes from stored source row h - 1 - c, or c.
  std::vector<uint8_t> band(stride * kRotateBand, 0);
  uint8_t span[kRotateBand];
  for (int s0 = 0; s0 < w; s0 += kRotateBand) {
    if (s0 % 256 == 0 && !out.Poll(static_cast<int>(100LL * s0 / w))) return false;
    const int n = std::min(kRotateBand, w - s0);
    const int x0 = ccw ? s0 : w - s0 - n;
    for (int y = 0; y < h; ++y) {
      view.ReadSpan(y, x0, n, span);
      uint8_t* to = band.data() + (ccw ? h - 1 - y : y);
      if (ccw) {
        for (int k = 0; k < n; ++k) to[k * stride] = span[k];
      } else {
        for (int k = 0; k < n; ++k) to[k * stride] = span[n - 1 - k];
      }
    }
    for (int k = 0; k < n; ++k)
      if (!out.WriteRow(band.data() + k * stride)) return false;
  }
  return out.Finish();
}
