#include "raster/halftone/error_diffusion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "common/frame/escape_key.h"
#include "common/frame/ui_services.h"
#include "common/system/usable_processors.h"
#include "raster/halftone/diffusion_groups.h"
#include "raster/halftone/diffusion_kernels.h"
#include "raster/halftone/diffusion_lanes.h"
#include "raster/halftone/diffusion_passes.h"
#include "raster/halftone/diffusion_step.h"
#include "raster/halftone/jitter_blocks.h"
#include "raster/halftone/jitter_weights.h"
#include "raster/halftone/row_feeder.h"
#include "raster/halftone/thread_chooser.h"

namespace {

constexpr int kPollRows = 256;

// The grey level each input byte enters the kernel with: combined mode scales 1..255 to
// 0..RemapHi, and Atkinson squeezes the result into 32..223. Both are real values, as the rest
// of the row: a whole-number division would make 128 enter Atkinson as 127, no dot on its own.
void MakeLevels(const TDiffusion& s, std::array<double, 256>& level) {
  constexpr double kLo = 0;
  for (int v0 = 0; v0 < 256; ++v0) {
    double v = v0;
    if (s.Remap && v0 != 0) v = (s.RemapHi - kLo) * v / 255 + kLo;
    if (s.Method == HT_ATKINSON) v = v * 191 / 255 + 32;
    level[v0] = v;
  }
}

// Rows narrower than this are not worth the other threads: each group waits a few dozen
// pixels for the group below before it starts.
constexpr int kLeastThreadedWidth = 512;
// More threads gain little: the rows' reads and writes share the memory's bandwidth, and every
// thread adds groups of error rows in flight.
constexpr int kMostThreads = 4;

}  // namespace

double DotThreshold() {
  static const double threshold = [] {
    const double scale = 1.0 / 255;
    auto dot = [scale](double s) { return std::floor(s * scale + 0.5) >= 1; };
    double t = 127.5;
    while (dot(std::nextafter(t, 0.0))) t = std::nextafter(t, 0.0);
    while (!dot(t)) t = std::nextafter(t, std::numeric_limits<double>::infinity());
    return t;
  }();
  return threshold;
}

int DiffuseErrors(const TPixelView& picture, const TDiffusion& settings, TRand15& rng,
                  int* cancelOut) {
  using namespace diffusion;
  const TKernel& k = kKernels[settings.Method];
  const int n = picture.Width;
  const int height = picture.Height;
  if (n <= 0 || height <= 0) return 1;

  TRowContext c;
  c.Width = n;
  c.Threshold = DotThreshold();
  c.BoundK = settings.IsBoundK;
  MakeLevels(settings, c.Level);

  // Weights are (nominal + r) / divisor; the remainder is the total less the sum of the drawn
  // weights, added up in draw order.
  const int nDrawn = k.NTaps - 1;
  double sum = 0;
  for (int i = 0; i < nDrawn; ++i) {
    c.Fixed[i] = k.Taps[i].Nominal / k.Divisor;
    sum += c.Fixed[i];
  }
  c.Fixed[nDrawn] = k.Total - sum;
  if (c.BoundK && c.Fixed[nDrawn] < 0) c.Fixed[nDrawn] = 0;

  // With jitter every drawn weight comes from a table of its value for each of the 32768
  // draws, r = (draw * 2 - 32766) * KRadius / 32767; taps of equal nominal share a table. A
  // kernel whose divisor is a power of two needs the table of r alone.
  TJitterKernel jitterKernel;
  jitterKernel.Taps = k.NTaps;
  for (int i = 0; i < nDrawn; ++i) jitterKernel.Nominal[i] = k.Taps[i].Nominal;
  jitterKernel.Divisor = k.Divisor;
  jitterKernel.Total = k.Total;
  jitterKernel.BoundK = settings.IsBoundK;
  jitterKernel.KRadius = settings.KRadius;
  std::unique_ptr<TJitterWeights> vector;
  if (settings.IsRandomK && settings.VectorWeights) {
    vector = std::make_unique<TJitterWeights>(jitterKernel);
    if (vector->Available()) c.Vector = vector.get();
  }
  std::vector<double> r;
  std::vector<int8_t> steps;
  if (settings.IsRandomK && !c.Vector) {
    r.resize(kJitterDraws);
    for (int x = 0; x < kJitterDraws; ++x) r[x] = (x * 2 - 32766) * settings.KRadius / 32767;
    c.Jitter = r.data();
  }
  if (settings.IsRandomK && !c.Vector && !kDividesByPowerOfTwo[settings.Method]) {
    // A table of weights would be eight times the size of one of steps; the steps keep the
    // look-ups within the processor's nearer caches.
    int nTables = 0;
    for (int i = 0; i < nDrawn; ++i) nTables = std::max(nTables, TableOf(settings.Method, i) + 1);
    steps.resize(static_cast<std::size_t>(nTables) * kJitterDraws);
    for (int i = 0; i < nDrawn; ++i) {
      const auto table = static_cast<std::size_t>(TableOf(settings.Method, i)) * kJitterDraws;
      const double nominal = k.Taps[i].Nominal;
      for (int x = 0; x < kJitterDraws; ++x) {
        const double w = (nominal + r[x]) / k.Divisor;
        const double near = (nominal + r[x]) * (1 / k.Divisor);
        steps[table + x] =
            static_cast<int8_t>(std::bit_cast<int64_t>(w) - std::bit_cast<int64_t>(near));
      }
    }
    c.Steps = steps.data();
  }
  const TRand15::TJump rowJump =
      TRand15::JumpBy(settings.IsRandomK ? static_cast<uint64_t>(n) * nDrawn : 0);

  // Rows worked side by side pass their error rows from processor to processor, which costs
  // more than the cheap pixels without jitter gain; the jittered weights are worth it.
  const bool worthThreads = settings.IsRandomK;
  const int threads =
      settings.IsSerpentine || n < kLeastThreadedWidth
          ? 1
          : std::clamp(settings.Threads > 0 ? settings.Threads
                                            : (worthThreads ? UsableProcessors() : 1),
                       1, kMostThreads);
  const int slots = threads > 1 ? threads * kGroupsInFlightPerThread : 1;
  TErrorRing ring(n, kGroupRows * slots + 2);
  std::unique_ptr<TGroupSlot[]> groupSlots(new TGroupSlot[slots]);
  // The rows as a vector's lanes take the vector unit's weights.
  static const bool canStepLanes = CanStepLanes();
  const bool lanes = settings.VectorLanes && canStepLanes && (!settings.IsRandomK || c.Vector);
  const TGroupPass groupPass =
      kGroupPasses[lanes ? 1 : 0][settings.Method][settings.IsRandomK ? 1 : 0];
  static const bool canBlend = CanBlend();
  const auto& methodPasses = kRowPasses[settings.BlendPicks && canBlend ? 1 : 0][settings.Method];
  const TRowPass* rowPasses = methodPasses.data() + (settings.IsRandomK ? 2 : 0);
  // A serpentine row is one error chain, which leaves the processor room to draw the row's
  // weights with the vector unit beside it.
  bool drawing = false;
#if defined(VORBLEN_JITTER_VECTOR)
  if (settings.IsSerpentine && c.Vector && settings.VectorLanes) {
    rowPasses = kDrawingRowPasses[settings.Method].data();
    drawing = true;
  }
#endif
  std::vector<uint8_t> rows(static_cast<std::size_t>(kGroupRows) * slots * n);

  // Serpentine rows wait each for the whole row before: one thread works them. Where their
  // weights come from the tables, another reads the rows, draws their weights and writes them
  // back. Reading and writing alone are not worth a thread: the rows then wait whenever the
  // other thread has lost its processor.
  std::unique_ptr<TRowFeeder> feeder;
  if (settings.IsSerpentine && settings.IsRandomK && !drawing && n >= kLeastThreadedWidth &&
      settings.Threads != 1 && (settings.Threads > 1 || UsableProcessors() > 1)) {
    const int weights = (n + JITTER_LANES - 1) / JITTER_LANES * JITTER_LANES * k.NTaps;
    const TFillPass fill = kFillPasses[settings.Method];
    feeder = std::make_unique<TRowFeeder>(
        picture, weights,
        [&c, fill](uint32_t& s, double* w, int count) { fill(c, s, w, count); }, rng.GetState());
    if (!feeder->Start()) feeder.reset();
    if (feeder) rowPasses = methodPasses.data() + 4;
  }

  // Asked for no count, the threads follow the speed they reach (thread_chooser.h).
  TThreadChooser chooser(threads);
  int direction = 1;
  uint32_t state = rng.GetState();
  int base = 0;
  int result = 1;
  for (int y = 0; y < height;) {
    // Rows that end at a poll run alone, so that a cancel leaves exactly the rows up to it;
    // serpentine rows run alone too, each in its own direction. The others run in groups, up
    // to the next poll.
    int groups = 0;
    if (!settings.IsSerpentine && y % kPollRows != 0)
      groups = (std::min(height, ((y - 1) / kPollRows + 1) * kPollRows + 1) - y) / kGroupRows;
    if (groups > 0) {
      const TGroupRun run{c,    picture, ring,   groupPass,        rowJump, y,
                          base, state,   groups, groupSlots.get(), slots,   rows.data()};
      const int count = settings.Threads > 0 ? threads : chooser.Next();
      const auto start = std::chrono::steady_clock::now();
      run.Work(std::min(count, groups));
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      chooser.Done(count, static_cast<double>(groups) * kGroupRows * n, took.count());
    } else if (feeder) {
      feeder->Await(y);
      TLane l;
      l.Row = feeder->Row(y);
      l.Weights = feeder->Weights(y);
      l.E0 = ring.Row(base);
      l.E1 = ring.Row(base + 1);
      l.E2 = ring.Row(base + 2);
      rowPasses[direction > 0 ? 0 : 1](c, &l);
      ring.Clear(base);
      feeder->Release(y);
    } else {
      TLane l;
      l.Row = rows.data();
      l.E0 = ring.Row(base);
      l.E1 = ring.Row(base + 1);
      l.E2 = ring.Row(base + 2);
      l.State = state;
      picture.ReadRow(y, l.Row);
      rowPasses[direction > 0 ? 0 : 1](c, &l);
      picture.WriteRow(y, l.Row);
      ring.Clear(base);
    }
    const int count = groups > 0 ? groups * kGroupRows : 1;
    for (int r = 0; r < count; ++r) state = rowJump.Apply(state);
    base = (base + count) % ring.Size();
    if (settings.IsSerpentine) direction = -direction;
    y += count;

    const int done = y - 1;
    if (done % kPollRows == 0) {
      if (cancelOut && IsEscPressed()) {
        *cancelOut = 1;
        result = 0;
        break;
      }
      Ui().SetProgress(static_cast<int>(100LL * done / height));
    }
  }
  if (feeder) feeder->Finish();
  rng.SetState(state);
  return result;
}
