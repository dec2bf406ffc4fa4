#pragma once
// The rows of a picture handed in order to a thread that must work them one after the other
// (serpentine error diffusion: every row waits for the whole row before it), while a thread of
// their own reads the rows ahead, draws their jittered weights, which depend on nothing but the
// generator, and writes the finished rows back. The working thread is left with the rows' error
// chains alone.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "raster/pictures/pixel_view.h"

class TRowFeeder {
 public:
  // Draws the weights of count pixels into weights from state, which it advances.
  using TFill = std::function<void(uint32_t& state, double* weights, int count)>;

  // weightsPerRow doubles of weights for every row, drawn by fill from state on, row
  // after row.
  TRowFeeder(const TPixelView& picture, int weightsPerRow, TFill fill, uint32_t state);
  // Finishes.
  ~TRowFeeder();
  TRowFeeder(const TRowFeeder&) = delete;
  TRowFeeder& operator=(const TRowFeeder&) = delete;

  // Starts the thread; false when it cannot be had (the caller then works alone).
  bool Start();
  // Waits until row y, the next row in order, is read and its weights drawn. Its pixels, as
  // the view reads them, and its weights (aligned to 64 bytes) stay until Release(y).
  void Await(int y);
  uint8_t* Row(int y) const { return Slot(y).Pixels; }
  double* Weights(int y) const { return Slot(y).Weights; }
  // Row y is worked: it is written back.
  void Release(int y);
  // No more rows are worked: the rows released are written back, and the thread ends.
  void Finish();

 private:
  struct TSlot {
    uint8_t* Pixels = nullptr;
    double* Weights = nullptr;
  };
  static constexpr int kSlots = 4;

  const TSlot& Slot(int y) const { return Slots[y % kSlots]; }
  void Run();
  // Waits until at least rows are released or the work is finished; the rows released.
  int AwaitReleased(int rows);

  TPixelView Picture;
  TFill Fill;
  uint32_t State;
  std::unique_ptr<uint8_t[]> Pixels;
  std::unique_ptr<double[]> WeightStore;
  TSlot Slots[kSlots];
  // Rows read and drawn.
  std::atomic<int> Prepared{0};
  // Twice the rows released, plus 1 once the work is finished.
  std::atomic<int> Released{0};
  std::thread Worker;
};
