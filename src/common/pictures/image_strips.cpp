#include "common/pictures/image_strips.h"

#include <algorithm>
#include <new>

#include "common/frame/escape_key.h"
#include "common/frame/ui_services.h"

namespace {

constexpr int kPollRows = 256;

std::size_t PaddedRow(int width) { return (static_cast<std::size_t>(width) + 3) & ~std::size_t{3}; }

// The sampling position of output index i along a source of n samples for m outputs, kept
// inside the source even for a source of one sample.
double SamplePos(int i, int n, int m) {
  const double pos = std::min((i + 0.5) * n / m, static_cast<double>(n - 2));
  return std::max(pos, 0.0);
}

// An interpolated value lies between its two samples, in 0..255, where the conversion to int
// truncates toward zero.
double Lerp(double low, double high, double fraction) {
  return static_cast<int>(low + (high - low) * fraction);
}

}  // namespace

bool ReadImageStrips(int ws, int hs, int wo, int ho, std::FILE* file, bool* escaped,
                     const IPixelSource& source, unsigned flags, std::vector<uint8_t>& picture) {
  picture.clear();
  if (ws <= 0 || hs <= 0 || wo <= 0 || ho <= 0) return false;
  const bool storedOrder = flags & STRIPS_STORED_ORDER;
  const bool nearest = flags & STRIPS_NEAREST;
  const bool quiet = flags & STRIPS_QUIET;
  const std::size_t srcStride = PaddedRow(ws);
  const std::size_t outStride = PaddedRow(wo);
  std::vector<double> srcRow(ws);
  std::vector<uint8_t> outRow(outStride, 0);
  try {
    if (!file) picture.assign(outStride * static_cast<std::size_t>(ho), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  auto rowOffset = [&](int t) {
    return static_cast<std::size_t>(storedOrder ? t : hs - 1 - t) * srcStride;
  };
  // Where each output column samples a row: the same in every row.
  std::vector<int> col0(wo), col1(wo);
  std::vector<double> colFraction(wo);
  for (int c = 0; c < wo; ++c) {
    const double pos = SamplePos(c, ws, wo);
    col0[c] = static_cast<int>(pos);
    col1[c] = std::min(col0[c] + 1, ws - 1);
    colFraction[c] = pos - col0[c];
  }
  // A source whose bytes read as stored is read without a call per pixel.
  const uint8_t* plain = source.PlainPixels();

  bool complete = true;
  for (int r = 0; r < ho; ++r) {
    if (!quiet && r % kPollRows == 0) {
      if (escaped && IsEscPressed()) {
        *escaped = true;
        complete = false;
        break;
      }
      Ui().SetProgress(static_cast<int>(100LL * r / ho));
    }
    const double y = SamplePos(r, hs, ho);
    const int t = static_cast<int>(y);
    const double fy = y - t;
    const std::size_t row0 = rowOffset(t), row1 = rowOffset(std::min(t + 1, hs - 1));
    if (plain) {
      const uint8_t* low = plain + row0;
      const uint8_t* high = plain + row1;
      for (int x = 0; x < ws; ++x) srcRow[x] = nearest ? low[x] : Lerp(low[x], high[x], fy);
    } else {
      for (int x = 0; x < ws; ++x) {
        const double v = source.GetPixel(row0 + x);
        srcRow[x] = nearest ? v : Lerp(v, source.GetPixel(row1 + x), fy);
      }
    }
    for (int c = 0; c < wo; ++c) {
      const double v = srcRow[col0[c]];
      outRow[c] = static_cast<uint8_t>(nearest ? v : Lerp(v, srcRow[col1[c]], colFraction[c]));
    }
    if (file) {
      if (std::fwrite(outRow.data(), 1, outStride, file) != outStride) {
        complete = false;
        break;
      }
    } else {
      std::copy(outRow.begin(), outRow.end(),
                picture.begin() + static_cast<std::ptrdiff_t>((ho - 1 - r) * outStride));
    }
  }
  if (!quiet) Ui().SetProgress(0);
  if (!complete) picture.clear();
  return complete;
}
