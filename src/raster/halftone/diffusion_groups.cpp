#include "raster/halftone/diffusion_groups.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace diffusion {

// The pixels of a group's last row that are done; the group after it reads them. Each on a
// cache line of its own: a thread that reports its progress must not take the line away from
// the threads that read the progress of the groups beside it.
struct alignas(64) TGroupRun::TProgress {
  std::atomic<int> Pixels{0};
};

// What the threads share. The threads that find no group ready sleep on Changes; Sleepers
// tells the others whether anyone sleeps: waking costs a call into the system, which nobody
// sleeping must not pay. A sleeper counts itself before it looks at the groups for the last
// time, and a group's progress or status is stored before Sleepers is read (all in the one
// order of sequentially consistent operations): either the sleeper sees the change, or the
// thread that made it sees the sleeper and wakes it.
struct TGroupRun::TShared {
  explicit TShared(int groups)
      : Progress(new TProgress[groups]()),
        Status(new std::atomic<int>[groups]()),
        Resume(new std::atomic<int>[groups]()) {}
  std::unique_ptr<TProgress[]> Progress;
  std::unique_ptr<std::atomic<int>[]> Status;
  // The step a group left off at, for those that look whether it can go on.
  std::unique_ptr<std::atomic<int>[]> Resume;
  std::atomic<int> Done{0};
  alignas(64) std::atomic<int> Sleepers{0};
  alignas(64) std::atomic<unsigned> Changes{0};
};

// Group G as its pass sees the run.
struct TGroupRun::TLinks final : TGroupLinks {
  const TGroupRun& Run;
  TShared& S;
  int G;
  TLinks(const TGroupRun& run, TShared& s, int g) : Run(run), S(s), G(g) {}

  // The group before mostly has come far enough or soon will (it is a few hundred pixels
  // ahead), so the look spins a little; when it has not by then, its thread has likely lost
  // its processor, and this thread had better work another group than wait.
  bool BeforeHas(int pixels) const override {
    if (G == 0) return true;
    for (int spins = 0; spins < 256; ++spins) {
      if (S.Progress[G - 1].Pixels.load() >= pixels) return true;
#if defined(__SSE2__)
      _mm_pause();
#endif
    }
    return false;
  }
  // Only the group after can go on for this progress: a sleeper is woken when that group is
  // free to be taken and has what it needs.
  void Report(int pixels) const override {
    S.Progress[G].Pixels.store(pixels);
    if (S.Sleepers.load() == 0 || G + 1 >= Run.Groups) return;
    const int status = S.Status[G + 1].load();
    if (status == kTaken || status == kDone) return;
    if (pixels >= NeedBefore(Run.Context.Width, kGroupRows, S.Resume[G + 1].load()))
      Run.Wake(S, false);
  }
};

void TGroupRun::Work(int threads) const {
  TShared shared(Groups);
  std::vector<std::thread> helpers;
  try {
    for (int k = 1; k < threads; ++k) helpers.emplace_back([this, &shared] { WorkGroups(shared); });
  } catch (const std::system_error&) {
  }
  WorkGroups(shared);
  for (std::thread& t : helpers) t.join();
}

TRand15::TJump TGroupRun::JumpRows(int rows) const {
  TRand15::TJump j;
  for (int r = 0; r < rows; ++r) j = {j.Mul * RowJump.Mul, j.Add * RowJump.Mul + RowJump.Add};
  return j;
}

void TGroupRun::Wake(TShared& s, bool all) const {
  s.Changes.fetch_add(1);
  if (all)
    s.Changes.notify_all();
  else
    s.Changes.notify_one();
}

void TGroupRun::WorkGroups(TShared& s) const {
  for (int g = AwaitGroup(s); g != kAllDone; g = AwaitGroup(s)) WorkGroup(g, s);
}

// The oldest group that can go on, taken: the groups behind wait on it. Groups start in order,
// each once the group before has come far enough, so none after one that cannot start can.
int TGroupRun::TakeReady(TShared& s) const {
  if (s.Done.load() == Groups) return kAllDone;
  const int n = Context.Width;
  for (int g = 0; g < Groups; ++g) {
    int status = s.Status[g].load();
    if (status == kTaken || status == kDone) continue;
    if (status == kWaiting && g >= NSlots && s.Status[g - NSlots].load() != kDone) return kNone;
    const int need = NeedBefore(n, kGroupRows, s.Resume[g].load());
    if (g > 0 && s.Progress[g - 1].Pixels.load() < need) {
      if (status == kWaiting) return kNone;
      continue;
    }
    if (s.Status[g].compare_exchange_strong(status, kTaken)) return g;
  }
  return kNone;
}

// Looks for a group a while, then sleeps until one may have become ready.
int TGroupRun::AwaitGroup(TShared& s) const {
  for (int looks = 0; looks < 256; ++looks) {
    const int g = TakeReady(s);
    if (g != kNone) return g;
#if defined(__SSE2__)
    _mm_pause();
#endif
  }
  s.Sleepers.fetch_add(1);
  int g = kNone;
  for (;;) {
    const unsigned seen = s.Changes.load();
    g = TakeReady(s);
    if (g != kNone) break;
    s.Changes.wait(seen);
  }
  s.Sleepers.fetch_sub(1);
  return g;
}

// The group's rows read, its lanes set to start.
void TGroupRun::Start(int g, TGroupSlot& slot) const {
  const int n = Context.Width;
  uint8_t* rows = Rows + static_cast<std::size_t>(g % NSlots) * kGroupRows * n;
  const int y = FirstRow + g * kGroupRows;
  const int entry = FirstEntry + g * kGroupRows;
  uint32_t state = JumpRows(g * kGroupRows).Apply(State);
  for (int r = 0; r < kGroupRows; ++r) {
    TLane& l = slot.Lanes[r];
    l = TLane{};
    l.Weights = slot.Weights[r];
    l.Row = rows + static_cast<std::size_t>(r) * n;
    l.E0 = Ring.Row(entry + r);
    l.E1 = Ring.Row(entry + r + 1);
    l.E2 = Ring.Row(entry + r + 2);
    l.State = state;
    state = RowJump.Apply(state);
    Picture.ReadRow(y + r, l.Row);
  }
  slot.Group = g;
  slot.Next = 0;
}

void TGroupRun::WorkGroup(int g, TShared& s) const {
  TGroupSlot& slot = Slots[g % NSlots];
  if (slot.Group != g) Start(g, slot);
  if (!Pass(Context, slot.Lanes.data(), slot.Next, TLinks(*this, s, g))) {
    s.Resume[g].store(slot.Next);
    s.Status[g].store(kFree);
    return;
  }
  const int y = FirstRow + g * kGroupRows;
  const int entry = FirstEntry + g * kGroupRows;
  for (int r = 0; r < kGroupRows; ++r) {
    Picture.WriteRow(y + r, slot.Lanes[r].Row);
    Ring.Clear(entry + r);
  }
  s.Status[g].store(kDone);
  // The last group lets every thread end; another may let the group of its slot start.
  if (s.Done.fetch_add(1) + 1 == Groups)
    Wake(s, true);
  else if (s.Sleepers.load() > 0)
    Wake(s, false);
}

}  // namespace diffusion
