#pragma once
// The squares of the Hilbert curve that Riemersma dithering works a row at a time, made ready
// ahead of its error chain: each square's pixels read as the picture's view reads them and turned
// into levels, and the noise of its visits drawn. None of that waits on the chain, so on a large
// picture a thread of its own prepares the squares ahead while the chain works; the chain's
// thread is left with the chain and the writing of the dots.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "raster/pictures/pixel_view.h"

constexpr int CURVE_BLOCK_LEVEL = 6;
constexpr int CURVE_BLOCK_SIDE = 1 << CURVE_BLOCK_LEVEL;
constexpr int CURVE_BLOCK_CELLS = CURVE_BLOCK_SIDE * CURVE_BLOCK_SIDE;

// The visits of a square's curve (positions y x side + x, all but the one it ends on) and the
// position it ends on, by direction.
struct TCurveBlockOrders {
  TCurveBlockOrders();  // throws std::bad_alloc
  std::array<std::vector<uint16_t>, 5> Order;
  std::array<int, 5> End{};
};

// A square ready for the chain. The chain looks a level up by the position it visits, which it
// needs anyway to place the dot; laying the levels out in the curve's order instead would cost
// the preparing side more than it saves the chain.
struct TCurveBlock {
  std::ptrdiff_t Corner = 0;  // the byte offset of its first byte (smallest x and y)
  int Dir = 0;
  uint32_t FirstDraw = 0;  // the generator's state before its first pixel's draw
  alignas(64) uint8_t Level[CURVE_BLOCK_CELLS];  // the levels, by position (y x side + x)
  alignas(64) int8_t Noise[CURVE_BLOCK_CELLS];   // the noise of each visit, in the curve's order
};

// The level a pixel enters the chain with, from the byte the view reads.
constexpr int RiemersmaLevel(uint8_t a) { return a * 85 / 100; }
// The noise added to it, from one draw: ((draw - 16383) x 32) / 32767 rounded toward zero, which
// for every draw (0 .. 32767) is (draw - 16383) / 1024: with |draw - 16383| = 1024 a + b
// (b < 1024, a <= 16), 32 |draw - 16383| / 32767 = a + (a + 32 b) / 32767 and a + 32 b < 32767.
constexpr int RiemersmaNoise(int draw) { return (draw - 16383) / 1024; }

// Reads the square's levels and draws its noise from firstDraw on.
void PrepareCurveBlock(const TPixelView& picture, const TCurveBlockOrders& orders,
                       std::ptrdiff_t corner, int dir, uint32_t firstDraw, TCurveBlock& block);

// The squares of a walk of the picture (THilbertWalk::RunBlocks of CURVE_BLOCK_LEVEL), in the
// walk's order, prepared by a thread of their own. Each square is claimed, in order, by the
// thread or by the walk itself: when the thread falls behind (the processors are busy with
// other programs) the walk prepares its squares alone until the thread comes back, instead of
// waiting for it. Only for a view whose reads are plain memory reads (no mask, or one whose
// pixels read as stored).
class TCurveBlockFeeder {
 public:
  // The walk's first draw comes from state.
  TCurveBlockFeeder(const TPixelView& picture, const TCurveBlockOrders& orders, uint32_t state);
  // Stops the thread and waits for it.
  ~TCurveBlockFeeder();
  TCurveBlockFeeder(const TCurveBlockFeeder&) = delete;
  TCurveBlockFeeder& operator=(const TCurveBlockFeeder&) = delete;

  // Starts the thread; false when it cannot be had.
  bool Start();
  // The walk's next square, at corner with direction dir and its first draw from firstDraw:
  // prepared by the thread, or else here. It stays until Release.
  TCurveBlock& Next(std::ptrdiff_t corner, int dir, uint32_t firstDraw);
  // Waits, before the square's dots are written, until the thread no longer reads it.
  void AwaitWrite() const;
  // The square from Next is done with: its room goes to the squares ahead.
  void Release();

 private:
  // The squares prepared ahead: about a millisecond of the chain's work, so that a thread that
  // loses its processor to other programs for a while still finds itself ahead when it is back,
  // instead of leaving the walk to prepare squares itself.
  static constexpr int kSlots = 64;
  // The rooms freed before a sleeping thread is woken.
  static constexpr int kRefill = kSlots / 2;

  void Run();
  // Waits until the square (counted from 0) can have a room; false once stopped.
  bool AwaitRoom(int64_t square);

  TPixelView Picture;
  const TCurveBlockOrders& Orders;
  uint32_t State;
  std::unique_ptr<TCurveBlock[]> Slots;
  std::unique_ptr<TCurveBlock> Own;  // a square the walk prepared itself
  int64_t Taken = 0;
  bool InHand = false;  // the thread is preparing the square the walk prepared itself
  // The squares claimed so far, by either side.
  std::atomic<int64_t> Claimed{0};
  // By slot: 1 + the square it holds, once prepared.
  std::unique_ptr<std::atomic<int64_t>[]> Ready;
  // Twice the squares released, plus 1 once stopped.
  std::atomic<int64_t> Released{0};
  std::thread Worker;
};
