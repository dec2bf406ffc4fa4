#include "raster/halftone/row_feeder.h"

#include <cstddef>
#include <system_error>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Doubles in a line of the cache: each slot's weights start on a line of their own.
constexpr std::size_t kLineDoubles = 8;

}  // namespace

TRowFeeder::TRowFeeder(const TPixelView& picture, int weightsPerRow, TFill fill, uint32_t state)
    : Picture(picture), WeightsPerRow(weightsPerRow), Fill(std::move(fill)), State(state) {
  const auto width = static_cast<std::size_t>(picture.Width);
  const std::size_t stride =
      (static_cast<std::size_t>(weightsPerRow) + kLineDoubles - 1) / kLineDoubles * kLineDoubles;
  Pixels = std::make_unique<uint8_t[]>(width * kSlots);
  WeightStore = std::make_unique<double[]>(stride * kSlots + kLineDoubles);
  const auto address = reinterpret_cast<std::uintptr_t>(WeightStore.get());
  const std::size_t skip = (64 - address % 64) % 64 / sizeof(double);
  for (int i = 0; i < kSlots; ++i) {
    Slots[i].Pixels = Pixels.get() + width * static_cast<std::size_t>(i);
    Slots[i].Weights = WeightStore.get() + skip + stride * static_cast<std::size_t>(i);
  }
}

TRowFeeder::~TRowFeeder() { Finish(); }

bool TRowFeeder::Start() {
  try {
    Worker = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void TRowFeeder::Await(int y) {
  // The reader is usually rows ahead; at the start and after a slow read it is not, and the
  // wait is a row's reading at most.
  for (int spins = 0; Prepared.load(std::memory_order_acquire) <= y; ++spins) {
    if (spins < 256) {
#if defined(__SSE2__)
      _mm_pause();
#endif
    } else {
      const int seen = Prepared.load(std::memory_order_acquire);
      if (seen <= y) Prepared.wait(seen, std::memory_order_acquire);
    }
  }
}

void TRowFeeder::Release(int y) { Released.store(2 * (y + 1), std::memory_order_release); }

void TRowFeeder::Finish() {
  if (!Worker.joinable()) return;
  Released.store(Released.load(std::memory_order_relaxed) | 1, std::memory_order_release);
  Worker.join();
}

int TRowFeeder::AwaitReleased(int rows) {
  // This thread polls: a release that woke it would cost the working thread a call to the
  // system on every row.
  int seen = Released.load(std::memory_order_acquire);
  for (int spins = 0; seen / 2 < rows && (seen & 1) == 0; ++spins) {
    if (spins < 64) {
#if defined(__SSE2__)
      _mm_pause();
#endif
    } else {
      std::this_thread::yield();
    }
    seen = Released.load(std::memory_order_acquire);
  }
  return seen / 2;
}

void TRowFeeder::Run() {
  int written = 0;
  for (int y = 0; y < Picture.Height; ++y) {
    // The slot of row y held row y - kSlots: it is reused once that row is worked and written.
    if (y >= kSlots) {
      if (AwaitReleased(y - kSlots + 1) < y - kSlots + 1) break;
      Picture.WriteRow(written, Row(written));
      ++written;
    }
    Picture.ReadRow(y, Row(y));
    if (WeightsPerRow > 0) Fill(State, Weights(y), Picture.Width);
    Prepared.store(y + 1, std::memory_order_release);
    Prepared.notify_one();
  }
  // The last rows are written once worked; after a cancel, the rows worked before it.
  const int released = AwaitReleased(Picture.Height);
  for (; written < released; ++written) Picture.WriteRow(written, Row(written));
}
