#include "raster/stone/stone_simulation.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/math/rand15.h"
#include "raster/pictures/img_buf.h"

namespace {

constexpr std::array<int, 7> kGrainWidths = {0, 3, 5, 9, 13, 21, 37};

// The soft mark of a dot on a 4 x 4 canvas cell, and of a combined material's element.
constexpr int kSmall[3][3] = {{4000, 7000, 4000}, {7000, 10758, 7000}, {4000, 7000, 4000}};
constexpr int kSmallSum = 54758;
constexpr int kLarge[5][5] = {{861, 2137, 4335, 2137, 861},
                              {2137, 7183, 9725, 7183, 2137},
                              {4335, 9725, 10758, 9725, 4335},
                              {2137, 7183, 9725, 7183, 2137},
                              {861, 2137, 4335, 2137, 861}};
constexpr int kLargeSum = 116270;

// The 15 pixels a grain touches around its point, in the order they draw.
constexpr int kGrainCells[15][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0},
                                    {-1, 1},  {0, 1},  {1, 1},  {-2, -2}, {-1, -2},
                                    {0, -2},  {1, -2}, {-2, -1}, {-2, 0}, {-2, 1}};

// The progress and stop of one phase.
class TPhase {
 public:
  TPhase(const TStoneSimParams& params, int height) : P(params), Height(height) {}
  // Called for each row: false when a stop was asked.
  bool Row(int row) const {
    if (P.StopFlag && P.StopFlag->load(std::memory_order_relaxed)) return false;
    if (P.PartPercent) P.PartPercent->store(row * 100 / Height, std::memory_order_relaxed);
    return true;
  }
  void End() const {
    if (P.DonePhases) P.DonePhases->fetch_add(1, std::memory_order_relaxed);
    if (P.PartPercent) P.PartPercent->store(0, std::memory_order_relaxed);
  }

 private:
  const TStoneSimParams& P;
  int Height;
};

// Every destination pixel is the kernel's weighted sum of the source around it over the full
// kernel sum: cells outside the picture add nothing, so the edges come out darker. Rows with
// few dots (every row of a canvas) spread each dot instead of summing every pixel.
template <int N, int32_t Sum>
bool Blur(TImgBuf& src, TImgBuf& dst, const int (&kernel)[N][N], const TPhase& phase) {
  constexpr int r = N / 2;
  const int w = src.Width;
  const int h = src.Height;
  const size_t padded = static_cast<size_t>(w) + 2 * r;
  // The source rows y - r .. y + r by row modulo N, each with r zero pixels on either side,
  // and the columns of each row's nonzero pixels while they are few (a canvas holds a dot in
  // every fourth column at most); a row with many is taken whole.
  std::vector<uint8_t> rows(N * padded, 0);
  std::array<std::vector<int32_t>, N> dots;
  std::array<bool, N> sparse{};
  const size_t sparseMax = static_cast<size_t>(w) / 3;
  std::vector<int32_t> acc(padded);
  std::vector<uint8_t> out(static_cast<size_t>(w));
  auto load = [&](int y) {
    if (y >= h) return;
    const size_t slot = static_cast<size_t>(y % N);
    uint8_t* row = rows.data() + slot * padded + r;
    src.CopyRow(y, row, false, true, 0, w);
    std::vector<int32_t>& d = dots[slot];
    d.clear();
    sparse[slot] = true;
    for (int x = 0; x < w; ++x) {
      if (!row[x]) continue;
      if (d.size() == sparseMax) {
        sparse[slot] = false;
        break;
      }
      d.push_back(x);
    }
  };
  for (int y = 0; y < r; ++y) load(y);
  for (int y = 0; y < h; ++y) {
    if (!phase.Row(y)) return false;
    load(y + r);
    std::fill(acc.begin(), acc.end(), 0);
    bool touched = false;
    // acc[x + r] collects destination column x.
    for (int dy = -r; dy <= r; ++dy) {
      const int sy = y + dy;
      if (sy < 0 || sy >= h) continue;
      const size_t slot = static_cast<size_t>(sy % N);
      const uint8_t* s = rows.data() + slot * padded;
      const int* k = kernel[dy + r];
      touched = touched || !sparse[slot] || !dots[slot].empty();
      if (sparse[slot]) {
        // Each dot spreads over its neighbours; the margin of acc takes what falls outside.
        for (const int32_t x : dots[slot]) {
          const int32_t v = s[x + r];
          int32_t* a = acc.data() + x;
          for (int dx = 0; dx < N; ++dx) a[dx] += k[N - 1 - dx] * v;
        }
        continue;
      }
      for (int dx = 0; dx < N; ++dx) {
        const int32_t kv = k[dx];
        const uint8_t* sp = s + dx;
        int32_t* a = acc.data() + r;
        for (int x = 0; x < w; ++x) a[x] += kv * sp[x];
      }
    }
    if (!touched) {
      // Nothing falls on this row: a row already empty is not written again, so that its
      // pages of the mapped file stay clean.
      dst.CopyRow(y, out.data(), false, true, 0, w);
      if (std::all_of(out.begin(), out.end(), [](uint8_t v) { return v == 0; })) continue;
      std::fill(out.begin(), out.end(), 0);
    } else {
      const int32_t* a = acc.data() + r;
      for (int x = 0; x < w; ++x)
        out[static_cast<size_t>(x)] = static_cast<uint8_t>(std::min<int32_t>(255, a[x] / Sum));
    }
    dst.CopyRow(y, out.data(), true, true, 0, w);
  }
  phase.End();
  return true;
}

// One grain at (x, row): each of the 15 cells gets grainOf(the next draw), offset code removed
// and put back, clamped to 0..255.
template <class TGrainOf>
void AddGrain(int x, int row, TImgBuf& picture, TRand15& rand, const TGrainOf& grainOf) {
  const auto stride = static_cast<ptrdiff_t>(picture.Stride);
  const auto centre = static_cast<ptrdiff_t>(row) * stride + x;
  for (const auto& cell : kGrainCells) {
    const auto offset = static_cast<size_t>(centre + cell[1] * stride + cell[0]);
    const int grain = grainOf(rand.Next());
    uint8_t stored = picture.Pixels[offset];
    if (picture.IsOffsetCoded) stored = static_cast<uint8_t>(stored - PixelOffsetCode(offset));
    picture.SetPixel(offset, static_cast<uint8_t>(std::clamp(stored + grain, 0, 255)));
  }
}

bool Grain(const TImgBuf& src, TImgBuf& dst, const TStoneSimParams& p, const TPhase& phase) {
  TRand15 rand(1);
  const int step = p.IsCombined ? std::max(1, p.GrainStep) : 4;
  const int first = p.IsCombined ? step / 2 : (p.IsInterlaced ? 1 : 2);
  const int width = p.GrainWidth > 0 ? p.GrainWidth : 1;
  // The grain of every draw, looked up rather than divided for each of the many cells.
  std::vector<int16_t> grainOf(TRand15::MAX + 1);
  for (int d = 0; d <= TRand15::MAX; ++d)
    grainOf[static_cast<size_t>(d)] = static_cast<int16_t>(d / (32767 / width + 1) - width / 2);
  const auto lookUp = [&grainOf](int draw) { return grainOf[static_cast<size_t>(draw)]; };
  for (int y = first; y < dst.Height - 1; y += step) {
    if (!phase.Row(y)) return false;
    if (y < 2) continue;
    const size_t rowStart = static_cast<size_t>(y) * static_cast<size_t>(dst.Stride);
    for (int x = first; x < dst.Width - 1; x += step) {
      if (x < 2) continue;
      if (p.GrainWidth <= 0 && src.GetPixel(rowStart + static_cast<size_t>(x)) == 0) continue;
      AddGrain(x, y, dst, rand, lookUp);
    }
  }
  phase.End();
  return true;
}

// Every nonzero level d becomes round(d × 255 / the level maximum), at most 255.
bool Stretch(TImgBuf& dst, int levelMax, const TPhase& phase) {
  std::array<uint8_t, 256> map{};
  for (int d = 0; d < 256; ++d) {
    const int v = levelMax > 0 && d > 0 ? (2 * d * 255 + levelMax) / (2 * levelMax) : d;
    map[static_cast<size_t>(d)] = static_cast<uint8_t>(std::min(255, v));
  }
  std::vector<uint8_t> row(static_cast<size_t>(dst.Width));
  for (int y = 0; y < dst.Height; ++y) {
    if (!phase.Row(y)) return false;
    dst.CopyRow(y, row.data(), false, true, 0, dst.Width);
    for (uint8_t& v : row) v = map[v];
    dst.CopyRow(y, row.data(), true, true, 0, dst.Width);
  }
  phase.End();
  return true;
}

// The canvas moves two columns right and two rows down (towards row 0), so that each dot's mark
// sits in the middle of its cell; the first two columns and the two last rows stay.
bool Shift(TImgBuf& dst, const TPhase& phase) {
  std::vector<uint8_t> row(static_cast<size_t>(dst.Width));
  for (int y = 0; y + 2 < dst.Height; ++y) {
    if (!phase.Row(y)) return false;
    dst.CopyRow(y + 2, row.data(), false, true, 0, dst.Width);
    dst.CopyRow(y, row.data(), true, true, 2, dst.Width);
  }
  phase.End();
  return true;
}

}  // namespace

int StoneGrainWidth(int quality) {
  if (quality < 0 || quality > STONE_QUALITY_MAX) quality = 1;
  return kGrainWidths[static_cast<size_t>(quality)];
}

void AddStoneGrain(int x, int row, TImgBuf& picture, int width, TRand15& rand) {
  const int divisor = 32767 / width + 1;
  const int half = width / 2;
  AddGrain(x, row, picture, rand, [divisor, half](int draw) { return draw / divisor - half; });
}

int SimulateStone(TImgBuf& source, TImgBuf& dest, const TStoneSimParams& params) {
  if (!source.Pixels || !dest.Pixels || source.Width != dest.Width ||
      source.Height != dest.Height || source.Height <= 0)
    return 0;
  const TPhase phase(params, dest.Height);
  const bool blurred = params.IsCombined ? Blur<5, kLargeSum>(source, dest, kLarge, phase)
                                         : Blur<3, kSmallSum>(source, dest, kSmall, phase);
  if (!blurred || !Grain(source, dest, params, phase) ||
      !Stretch(dest, params.LevelMax, phase))
    return 0;
  if (params.IsCombined) return 1;
  return Shift(dest, phase) ? 1 : 0;
}
