#pragma once
// The groups of rows of error diffusion worked side by side among threads, and the ring of their
// error rows.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/math/rand15.h"
#include "raster/halftone/diffusion_kernels.h"
#include "raster/halftone/diffusion_row_group.h"
#include "raster/halftone/diffusion_step.h"
#include "raster/pictures/pixel_view.h"

namespace diffusion {

// The error rows form a ring: a row's E0, E1 and E2 are three consecutive entries, and the
// entries after them up to the ring's end are cleared rows waiting their turn. A done row's E0
// is cleared and joins the end. With several threads several groups of rows are in flight
// (TGroupRun); the ring holds them all and the two rows below the newest.
class TErrorRing {
 public:
  TErrorRing(int width, int size)
      : Size_(size),
        RowLen(static_cast<std::size_t>(width) + 2 * kPad),
        Cells(static_cast<std::size_t>(size) * RowLen, 0.0) {}
  int Size() const { return Size_; }
  double* Row(int i) { return Cells.data() + (i % Size_) * RowLen + kPad; }
  void Clear(int i) {
    double* row = Row(i) - kPad;
    std::fill(row, row + RowLen, 0.0);
  }

 private:
  int Size_;
  std::size_t RowLen;
  std::vector<double> Cells;
};

// More groups in flight than threads: a thread whose group waits on the group before (whose
// thread has lost its processor) works a group further behind meanwhile instead of stopping too.
constexpr int kGroupsInFlightPerThread = 3;

// One group of rows in flight: its lanes and their jittered weights, the group it holds and the
// step its rows go on from. Only the thread that has taken the group touches them.
struct TGroupSlot {
  alignas(64) double Weights[kGroupRows][kWeightChunk * kMaxTaps];
  std::array<TLane, kGroupRows> Lanes;
  int Group = -1;
  int Next = 0;
};

// The groups of rows between two polls. Group g follows group g - 1 by kLag pixels, and takes
// the slot and the ring entries of group g - Slots once that is done (the ring holds kGroupRows
// rows for each slot and two more). No thread owns a group: each takes the oldest group that can
// go on and works it until it is done or waits on the group before, which it then leaves to
// whichever thread finds it ready again. A thread that loses its processor so holds up only the
// groups behind its own, and the others work those behind them up to where they too would wait.
struct TGroupRun {
  const TRowContext& Context;
  const TPixelView& Picture;
  TErrorRing& Ring;
  TGroupPass Pass;
  TRand15::TJump RowJump;
  int FirstRow;
  int FirstEntry;  // the ring entry of the first row's E0
  uint32_t State;  // the generator before the first row's draws
  int Groups;
  TGroupSlot* Slots;
  int NSlots;
  uint8_t* Rows;  // kGroupRows rows of bytes for each slot

  void Work(int threads) const;

 private:
  // A group has not started, was left off by a thread and is free to be taken, is taken by a
  // thread, or is done.
  enum : int { kWaiting, kFree, kTaken, kDone };
  // What looking for a group may find besides one.
  static constexpr int kNone = -1;
  static constexpr int kAllDone = -2;

  struct TProgress;
  struct TShared;
  struct TLinks;

  TRand15::TJump JumpRows(int rows) const;
  void Wake(TShared& s, bool all) const;
  void WorkGroups(TShared& s) const;
  int TakeReady(TShared& s) const;
  int AwaitGroup(TShared& s) const;
  void Start(int g, TGroupSlot& slot) const;
  void WorkGroup(int g, TShared& s) const;
};

}  // namespace diffusion
