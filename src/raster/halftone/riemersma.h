#pragma once
// Riemersma dithering (halftone method 7): the picture is walked along a Hilbert curve and
// each pixel's error goes to the pixels that follow on the curve, through a ring of the last
// QueueLen errors whose weights fall exponentially from 1 (the newest) to 1 / Ratio (the
// oldest). The engine keeps its arrays from one run to the next while the queue length stays.

#include <cstdint>
#include <memory>
#include <vector>

#include "common/math/rand15.h"
#include "raster/halftone/curve_blocks.h"
#include "raster/halftone/ht_screen.h"
#include "raster/pictures/pixel_view.h"

class TRiemersma {
 public:
  // Prepares a run over the picture: arrays for the settings' QueueLen (kept when the length
  // is unchanged), weights for their Ratio (recomputed when it moved by more than 0.0001), the
  // queue cleared. cancelOut null: no Escape polling. Without a queue (QueueLen 0 or less)
  // pixels are dithered with no error carried. False when the arrays cannot be had.
  bool Init(const THtScreen& settings, const TPixelView& picture, int* cancelOut);
  // Dithers the picture in place with noise from rng. Every 16384 pixels Escape is polled
  // when a cancel flag was given (a press sets it and stops the walk, the dithered pixels
  // kept) and the progress shows the share done. 1 when every pixel was done, else 0.
  int Run(TRand15& rng);

  int QueueLength() const { return N; }
  const std::vector<double>& Weights() const { return Weight; }
  // Pixels dithered in the last run.
  int64_t Processed() const { return ProcessedCount; }

  // How a pixel's error sum is had (see riemersma.cpp).
  enum class TSumKind { Literal, Integer, Tracked };

 private:
  void ChooseSumKind();
  template <TSumKind Kind>
  int Walk(TRand15& rng);

  int N = 0;
  double LastRatio = 0;
  std::vector<double> Weight;
  std::vector<int> Queue;
  std::unique_ptr<TCurveBlockOrders> BlockOrders;
  std::unique_ptr<TCurveBlock> OwnBlock;  // the squares' room when no thread prepares them
  int Cursor = 0;
  TPixelView Picture;
  int64_t ProcessedCount = 0;
  int* CancelOut = nullptr;
  bool Cancelled = false;

  TSumKind SumKind = TSumKind::Literal;
  double Decay = 0;  // weight[k + 1] / weight[k]
  double Band = 0;   // the tracked sum decides only when at least this far from the threshold
};

// The engine of MakeHalftone.
extern TRiemersma gRiemersma;
