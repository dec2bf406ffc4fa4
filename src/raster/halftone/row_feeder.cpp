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

// Pauses before a waiting thread sleeps: a row takes some tens of microseconds, and a sleeping
// thread takes as long to wake, or longer when the processors are busy. A thread that gives
// its processor away instead may not have it back for milliseconds, rows' worth.
constexpr int kSpins = 1 << 14;

void Pause() {
#if defined(__SSE2__)
  _mm_pause();
#endif
}

}  // namespace

TRowFeeder::TRowFeeder(const TPixelView& picture, int weightsPerRow, TFill fill, uint32_t state)
    : Picture(picture), Fill(std::move(fill)), State(state) {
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
  // The reader is usually rows ahead; at the start and after a slow read it is not.
  for (int spins = 0; Prepared.load(std::memory_order_acquire) <= y; ++spins) {
    if (spins < kSpins) {
      Pause();
    } else {
      const int seen = Prepared.load(std::memory_order_acquire);
      if (seen <= y) Prepared.wait(seen, std::memory_order_acquire);
    }
  }
}

void TRowFeeder::Release(int y) {
  Released.store(2 * (y + 1), std::memory_order_release);
  // Costs a call to the system only when the reader sleeps.
  Released.notify_one();
}

void TRowFeeder::Finish() {
  if (!Worker.joinable()) return;
  Released.store(Released.load(std::memory_order_relaxed) | 1, std::memory_order_release);
  Released.notify_one();
  Worker.join();
}

int TRowFeeder::AwaitReleased(int rows) {
  int seen = Released.load(std::memory_order_acquire);
  for (int spins = 0; seen / 2 < rows && (seen & 1) == 0; ++spins) {
    if (spins < kSpins)
      Pause();
    else
      Released.wait(seen, std::memory_order_acquire);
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
    Fill(State, Weights(y), Picture.Width);
    Prepared.store(y + 1, std::memory_order_release);
    Prepared.notify_one();
  }
  // The last rows are written once worked; after a cancel, the rows worked before it.
  const int released = AwaitReleased(Picture.Height);
  for (; written < released; ++written) Picture.WriteRow(written, Row(written));
}
