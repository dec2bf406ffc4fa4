#include "raster/halftone/curve_blocks.h"

#include <algorithm>
#include <system_error>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/math/rand15.h"
#include "raster/halftone/hilbert_walk.h"

namespace {

// Pauses before a waiting thread sleeps: a square takes some tens of microseconds, about what
// a sleeping thread takes to wake.
constexpr int kSquareSpins = 1 << 14;

void PauseBriefly() {
#if defined(__SSE2__)
  _mm_pause();
#endif
}

}  // namespace

TCurveBlockOrders::TCurveBlockOrders() {
  for (int dir = HILBERT_UP; dir <= HILBERT_RIGHT; ++dir) {
    Order[dir] = THilbertWalk::BlockOrder(CURVE_BLOCK_LEVEL, dir);
    std::vector<bool> visited(CURVE_BLOCK_CELLS);
    for (const uint16_t cell : Order[dir]) visited[cell] = true;
    End[dir] =
        static_cast<int>(std::find(visited.begin(), visited.end(), false) - visited.begin());
  }
}

void PrepareCurveBlock(const TPixelView& picture, const TCurveBlockOrders& orders,
                       std::ptrdiff_t corner, int dir, uint32_t firstDraw, TCurveBlock& block) {
  block.Corner = corner;
  block.Dir = dir;
  block.FirstDraw = firstDraw;
  const int y0 = static_cast<int>(corner / picture.Stride);
  const int x0 = static_cast<int>(corner % picture.Stride);
  uint8_t* const square = block.Square;
  for (int row = 0; row < CURVE_BLOCK_SIDE; ++row)
    picture.ReadSpan(y0 + row, x0, CURVE_BLOCK_SIDE, square + row * CURVE_BLOCK_SIDE);
  const uint16_t* const order = orders.Order[dir].data();
  const auto cells = orders.Order[dir].size();
  uint8_t* const level = block.Level;
  int16_t* const noisy = block.Noisy;
  TRand15 rng(firstDraw);
  for (std::size_t i = 0; i < cells; ++i) {
    const int v = RiemersmaLevel(square[order[i]]);
    level[i] = static_cast<uint8_t>(v);
    noisy[i] = static_cast<int16_t>(RiemersmaNoise(rng.Next()) + v);
  }
}

TCurveBlockFeeder::TCurveBlockFeeder(const TPixelView& picture, const TCurveBlockOrders& orders,
                                     uint32_t state)
    : Picture(picture), Orders(orders), State(state),
      Slots(std::make_unique<TCurveBlock[]>(kSlots)), Own(std::make_unique<TCurveBlock>()),
      Ready(std::make_unique<std::atomic<int64_t>[]>(kSlots)) {
  for (int i = 0; i < kSlots; ++i) Ready[i].store(0, std::memory_order_relaxed);
}

TCurveBlockFeeder::~TCurveBlockFeeder() {
  if (!Worker.joinable()) return;
  Released.fetch_or(1, std::memory_order_release);
  Released.notify_one();
  Worker.join();
}

bool TCurveBlockFeeder::Start() {
  try {
    Worker = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

TCurveBlock& TCurveBlockFeeder::Next(std::ptrdiff_t corner, int dir, uint32_t firstDraw) {
  InHand = false;
  if (Ready[Taken % kSlots].load(std::memory_order_acquire) == Taken + 1)
    return Slots[Taken % kSlots];
  // Not ready: the walk reads the square itself rather than wait for a thread that may have
  // lost its processor. When the thread has it in hand, both read it.
  int64_t expected = Taken;
  InHand = !Claimed.compare_exchange_strong(expected, Taken + 1, std::memory_order_acq_rel);
  PrepareCurveBlock(Picture, Orders, corner, dir, firstDraw, *Own);
  return *Own;
}

void TCurveBlockFeeder::AwaitWrite() const {
  if (!InHand) return;
  // The thread read the square long before the chain is done with it; only a thread that lost
  // its processor in the midst keeps the walk waiting here.
  const std::atomic<int64_t>& ready = Ready[Taken % kSlots];
  for (int spins = 0; ready.load(std::memory_order_acquire) != Taken + 1; ++spins) {
    if (spins < kSquareSpins) {
      PauseBriefly();
    } else {
      const int64_t seen = ready.load(std::memory_order_acquire);
      if (seen != Taken + 1) ready.wait(seen, std::memory_order_acquire);
    }
  }
}

void TCurveBlockFeeder::Release() {
  ++Taken;
  Released.store(2 * Taken, std::memory_order_release);
  // The thread, when it sleeps, waits for half the rooms: it is woken once for them all.
  if (Taken % kRefill == 0) Released.notify_one();
}

bool TCurveBlockFeeder::AwaitRoom(int64_t square) {
  int64_t seen = Released.load(std::memory_order_acquire);
  if (square - seen / 2 < kSlots) return (seen & 1) == 0;
  // No room: the thread sleeps instead of pausing, leaving its processor to the walk and to
  // the other programs while the walk works through the squares prepared.
  while (square - seen / 2 > kSlots - kRefill && (seen & 1) == 0) {
    Released.wait(seen, std::memory_order_acquire);
    seen = Released.load(std::memory_order_acquire);
  }
  return (seen & 1) == 0;
}

void TCurveBlockFeeder::Run() {
  THilbertWalk walk(Picture.Width, Picture.Height, Picture.Stride);
  uint32_t state = State;
  uint64_t draws = 0;  // the pixels visited since state
  int64_t made = 0;
  walk.RunBlocks(
      CURVE_BLOCK_LEVEL,
      [&](std::ptrdiff_t corner, int dir) {
        const int64_t square = made++;
        state = TRand15::JumpBy(draws).Apply(state);
        draws = Orders.Order[dir].size();
        if (!AwaitRoom(square)) return false;
        // A square the walk has claimed is its own; the thread goes on from the walk's.
        int64_t expected = square;
        if (!Claimed.compare_exchange_strong(expected, square + 1, std::memory_order_acq_rel))
          return true;
        PrepareCurveBlock(Picture, Orders, corner, dir, state, Slots[square % kSlots]);
        std::atomic<int64_t>& ready = Ready[square % kSlots];
        ready.store(square + 1, std::memory_order_release);
        ready.notify_one();
        return true;
      },
      [&](std::ptrdiff_t, const std::ptrdiff_t*, std::size_t count) {
        draws += count;
        return true;
      });
}
