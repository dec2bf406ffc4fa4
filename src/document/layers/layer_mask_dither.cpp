// Thinning a mask against its picture. The draws of the generator follow the rows in order, but
// how many a row takes is known from the row alone (one for each cell where the mask lies
// below the picture): the rows are counted in bands first, each band's generator state found by
// jumping over the draws of the bands before it, and the bands thinned side by side, the same
// mask bit for bit as one thread walking the rows.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/frame/escape_key.h"
#include "common/frame/ui_services.h"
#include "common/math/rand15.h"
#include "common/system/usable_processors.h"
#include "document/layers/layer_mask.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/pixel_offset_table.h"
#include "raster/pictures/pixel_runs.h"

namespace {

// Rows of a band: Escape is polled and the progress shown between bands.
constexpr int kBandRows = 256;
// Below this many pixels the threads would cost more than they save.
constexpr int64_t kThreadedPixels = int64_t{1} << 22;

#if defined(__SSE2__)
// 1 bits for the cells of the block where the mask lies at or above the picture.
unsigned AtOrAbove16(const uint8_t* p, const uint8_t* m) {
  const __m128i pv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i mv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m));
  // m >= p where max(m, p) == m.
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(mv, pv), mv)));
}
#endif

// The first x from x on where the mask lies below the picture, else n: only there is the mask
// thinned. Most of a mask lies at or above the picture (open, or over empty positions of the
// dots), so blocks of pixels are passed over at once.
size_t NextMaskBelow(const uint8_t* p, const uint8_t* m, size_t x, size_t n) {
#if defined(__SSE2__)
  for (; x + 16 <= n; x += 16) {
    const unsigned atOrAbove = AtOrAbove16(p + x, m + x);
    if (atOrAbove != 0xFFFF) return x + static_cast<size_t>(__builtin_ctz(~atOrAbove));
  }
#endif
  for (; x < n; ++x)
    if (m[x] < p[x]) return x;
  return n;
}

// The cells of the row where the mask lies below the picture: the draws the row takes.
uint64_t CountMaskBelow(const uint8_t* p, const uint8_t* m, size_t n) {
  uint64_t count = 0;
  size_t x = 0;
#if defined(__SSE2__)
  for (; x + 16 <= n; x += 16) count += 16 - __builtin_popcount(AtOrAbove16(p + x, m + x));
#endif
  for (; x < n; ++x) count += m[x] < p[x];
  return count;
}

// One thread's view of the two pictures: a row of each as the thinning reads it.
class TDitherRows {
 public:
  TDitherRows(const TImgBuf& picture, TImgBuf& mask)
      : Picture(picture),
        Mask(mask),
        Width(static_cast<size_t>(picture.Width)),
        Values(Width),
        Masks(Width) {}

  // The band's rows: the draws they take.
  uint64_t Count(int band) {
    uint64_t draws = 0;
    for (int row = First(band); row < End(band); ++row) {
      Read(row);
      draws += CountMaskBelow(P, Masks.data(), Width);
    }
    return draws;
  }

  // Thins the band's rows from the generator state its first draw follows.
  void Thin(int band, uint32_t state) {
    TRand15 rng;
    rng.SetState(state);
    for (int row = First(band); row < End(band); ++row) {
      Read(row);
      const size_t first = static_cast<size_t>(row) * static_cast<size_t>(Picture.Stride);
      const uint8_t* m = Masks.data();
      for (size_t x = NextMaskBelow(P, m, 0, Width); x < Width;
           x = NextMaskBelow(P, m, x + 1, Width)) {
        const int r = rng.Next();
        const bool keep = static_cast<int>(m[x]) * TRand15::MAX / P[x] >= r;
        Mask.SetPixel(first + x, keep ? m[x] : 0);
      }
    }
  }

 private:
  int First(int band) const { return band * kBandRows; }
  int End(int band) const { return std::min(Picture.Height, (band + 1) * kBandRows); }

  // The picture's values as stored, without its own mask, and the mask's as it reads.
  void Read(int row) {
    const size_t first = static_cast<size_t>(row) * static_cast<size_t>(Picture.Stride);
    P = Picture.Pixels + first;
    if (Picture.IsOffsetCoded) {
      RemoveOffsetCode(Values.data(), P, first, Width, gPixelOffsetTable.data());
      P = Values.data();
    }
    Mask.CopyRow(row, Masks.data(), false, true, 0, Picture.Width);
  }

  const TImgBuf& Picture;
  TImgBuf& Mask;
  const size_t Width;
  std::vector<uint8_t> Values, Masks;
  const uint8_t* P = nullptr;
};

// Runs work on every band, the calling thread with helpers taking the next band in turn; only
// the calling thread polls Escape (and shows the progress, from start to start + span
// percent). False when Escape stopped it.
bool ForEachBand(const TImgBuf& picture, TImgBuf& mask, int bands, int helpers, int start, int span,
                 const std::function<void(TDitherRows&, int)>& work) {
  std::atomic<int> next{0};
  std::atomic<bool> stop{false};
  const auto take = [&](TDitherRows& rows) {
    for (int band; !stop.load(std::memory_order_relaxed) && (band = next++) < bands;)
      work(rows, band);
  };
  std::vector<std::thread> threads;
  for (int i = 0; i < helpers; ++i) {
    try {
      threads.emplace_back([&] {
        TDitherRows rows(picture, mask);
        take(rows);
      });
    } catch (const std::system_error&) {
      break;
    }
  }
  TDitherRows rows(picture, mask);
  for (int band; (band = next.load()) < bands;) {
    if (IsEscPressed()) {
      stop = true;
      break;
    }
    Ui().SetProgress(start + static_cast<int>(int64_t{span} * band / bands));
    if ((band = next++) >= bands) break;
    work(rows, band);
  }
  for (std::thread& t : threads) t.join();
  return !stop;
}

}  // namespace

int DitherLyrMask(const TImgBuf& picture, TImgBuf& mask, bool* cancelled) {
  if (cancelled) *cancelled = false;
  if (!mask.IsMapped() || !picture.Pixels || picture.Width != mask.Width ||
      picture.Height != mask.Height)
    return 0;
  const int bands = (picture.Height + kBandRows - 1) / kBandRows;
  const bool threaded = int64_t{picture.Width} * picture.Height >= kThreadedPixels;
  const int helpers = threaded ? std::min(UsableProcessors(), bands) - 1 : 0;
  std::vector<uint64_t> draws(static_cast<size_t>(bands));
  bool done = ForEachBand(picture, mask, bands, helpers, 0, 50, [&](TDitherRows& rows, int band) {
    draws[static_cast<size_t>(band)] = rows.Count(band);
  });
  std::vector<uint32_t> states(static_cast<size_t>(bands));
  uint32_t state = TRand15(1).GetState();
  for (size_t b = 0; b < states.size(); ++b) {
    states[b] = state;
    state = TRand15::JumpBy(draws[b]).Apply(state);
  }
  done =
      done && ForEachBand(picture, mask, bands, helpers, 50, 50, [&](TDitherRows& rows, int band) {
        rows.Thin(band, states[static_cast<size_t>(band)]);
      });
  Ui().SetProgress(0);
  if (!done && cancelled) *cancelled = true;
  return done ? 1 : 0;
}
