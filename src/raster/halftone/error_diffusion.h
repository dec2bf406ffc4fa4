#pragma once
// Error diffusion: every pixel of a grey picture becomes 0 (no dot) or 255 (dot), and what it
// lost or gained in the rounding is spread over the pixels still to come with one of seven
// kernels. The weights, their order of random draws and the arithmetic are fixed, so equal
// pictures and settings give equal dots on every machine.

#include "common/math/rand15.h"
#include "raster/halftone/ht_screen.h"
#include "raster/pictures/pixel_view.h"

// Methods 0 .. HT_DIFFUSION_KERNELS - 1 are diffusion kernels.
constexpr int HT_DIFFUSION_KERNELS = HT_RIEMERSMA;

struct TDiffusion {
  int Method = HT_FLOYD_STEINBERG;  // 0..6
  bool IsSerpentine = false;        // the scan direction reverses after every row
  bool IsRandomK = false;           // every weight gets a random jitter
  bool IsBoundK = false;            // the remainder weight is kept from going negative
  double KRadius = 0;               // jitter amplitude in units of the kernel's divisor
  // Combined mode: grey levels 1..255 enter scaled to 0..RemapHi (0 stays 0).
  bool Remap = false;
  int RemapHi = 255;
  // Threads that work rows in one direction side by side, each a few pixels behind the rows
  // below it; 0 takes up to as many as the processors this program may run on with jitter, as
  // many as are fastest while the rows go (thread_chooser.h), one thread without. Serpentine
  // rows, worked by one thread, get a second that reads them, draws their weights from the
  // tables and writes them back where their weights are drawn so, unless this is 1 (or 0 on a
  // single processor). The dots do not depend on it.
  int Threads = 0;
  // The jittered weights may come from the processor's vector unit where it has one
  // (jitter_weights.h); off, they come from tables. The dots do not depend on it.
  bool VectorWeights = true;
  // Rows worked alone may pick between a dot and none with the processor's blend instruction
  // where it has one (branchless.h); off, with masks. The dots do not depend on it.
  bool BlendPicks = true;
  // Rows worked in groups may be worked as the lanes of the processor's wider vector unit where
  // it has one (with jitter, with the vector unit's weights); off, one after another. Jittered
  // serpentine rows with the vector unit's weights draw them block by block as they go; off,
  // as the other rows worked alone. The dots do not depend on it.
  bool VectorLanes = true;
};

// Halftones the picture in place, stored row 0 (the bottom line) first, drawing the jitter from
// rng. After each row whose index is a multiple of 256 Escape is polled when cancelOut is given
// (a press sets *cancelOut to 1 and ends the run with 0, the rows written so far kept) and the
// progress shows the share of rows done. 1 when every row was done.
int DiffuseErrors(const TPixelView& picture, const TDiffusion& settings, TRand15& rng,
                  int* cancelOut);

// The least error sum s that makes a dot: floor(s / 255 + 0.5) >= 1 in double arithmetic.
double DotThreshold();
