#include "raster/halftone/curve_blocks.h"

#include <algorithm>
#include <array>
#include <initializer_list>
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

// Asks for the square's rows, and its mask's where the mask is read as stored, before they are
// read: each row lies on a page of its own, and reading them one after the other would wait on
// memory once a row. The noise is worked out meanwhile.
void FetchSquare(const TPixelView& picture, std::ptrdiff_t corner) {
  const uint8_t* const mask = picture.Mask ? picture.Mask->PlainPixels() : nullptr;
  for (int row = 0; row < CURVE_BLOCK_SIDE; ++row) {
    const std::ptrdiff_t at = corner + static_cast<std::ptrdiff_t>(row) * picture.Stride;
    __builtin_prefetch(picture.Pixels + at);
    __builtin_prefetch(picture.Pixels + at + CURVE_BLOCK_SIDE - 1);
    if (mask) {
      __builtin_prefetch(mask + at);
      __builtin_prefetch(mask + at + CURVE_BLOCK_SIDE - 1);
    }
  }
}

// The noise of count draws from firstDraw on, into noise. The generator's steps depend each on
// the last: four interleaved sequences, each four draws a step, let the processor take four
// steps at a time.
void DrawNoise(uint32_t firstDraw, std::size_t count, int8_t* noise) {
  const TRand15::TJump next = TRand15::JumpBy(1), stride = TRand15::JumpBy(4);
  uint32_t s0 = next.Apply(firstDraw);
  uint32_t s1 = next.Apply(s0);
  uint32_t s2 = next.Apply(s1);
  uint32_t s3 = next.Apply(s2);
  auto noiseOf = [](uint32_t state) {
    return static_cast<int8_t>(RiemersmaNoise(TRand15::Draw(state)));
  };
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4) {
    noise[i] = noiseOf(s0);
    noise[i + 1] = noiseOf(s1);
    noise[i + 2] = noiseOf(s2);
    noise[i + 3] = noiseOf(s3);
    s0 = stride.Apply(s0);
    s1 = stride.Apply(s1);
    s2 = stride.Apply(s2);
    s3 = stride.Apply(s3);
  }
  for (const uint32_t s : {s0, s1, s2}) {
    if (i == count) break;
    noise[i++] = noiseOf(s);
  }
}

// The level of every byte.
constexpr std::array<uint8_t, 256> kLevels = [] {
  std::array<uint8_t, 256> levels{};
  for (int a = 0; a < 256; ++a) levels[a] = static_cast<uint8_t>(RiemersmaLevel(a));
  return levels;
}();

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
  FetchSquare(picture, corner);
  DrawNoise(firstDraw, orders.Order[dir].size(), block.Noise);
  const int y0 = static_cast<int>(corner / picture.Stride);
  const int x0 = static_cast<int>(corner % picture.Stride);
  uint8_t* const level = block.Level;
  for (int row = 0; row < CURVE_BLOCK_SIDE; ++row)
    picture.ReadSpan(y0 + row, x0, CURVE_BLOCK_SIDE, level + row * CURVE_BLOCK_SIDE);
  for (int cell = 0; cell < CURVE_BLOCK_CELLS; ++cell) level[cell] = kLevels[level[cell]];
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
