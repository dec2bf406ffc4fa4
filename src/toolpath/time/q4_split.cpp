// The blocks of the simple model timed side by side. The list is mapped a window at a time
// and only this thread moves the window: the blocks of one window are timed, joined, and then
// the next window is mapped. A block takes the feed in force at its start from the block before
// (each block first finds its own last feed command, a short look), and the join takes the
// blocks in order, so at most a ring of blocks is in the air and the memory stays the same
// whatever the length of the list.

#include "toolpath/time/q4_split.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <vector>

#include "common/files/populate_pages.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/time/q4_block.h"
#include "toolpath/time/q4_join.h"
#include "toolpath/time/q4_read.h"
#include "toolpath/time/vec_time.h"

namespace {

// Waits until the counter reaches at least value.
void WaitFor(const std::atomic<int>& counter, int value) {
  for (int seen = counter.load(std::memory_order_acquire); seen < value;
       seen = counter.load(std::memory_order_acquire))
    counter.wait(seen, std::memory_order_acquire);
}

void Raise(std::atomic<int>& counter, int value) {
  counter.store(value, std::memory_order_release);
  counter.notify_all();
}

struct TSlot {
  TQ4Block Block;
  std::vector<double> Lengths;
  std::atomic<int> FeedReady{0};  // block index + 1 once its FeedOut holds
  std::atomic<int> Done{0};       // block index + 1 once timed
};

// The blocks of one window: cmds[0..count) are commands first.. of the list.
class TWindowRun {
 public:
  TWindowRun(const TQ4Params& q, std::vector<TSlot>& slots, const TVecCmd* cmds, int first,
             int count, int blockCmds, int feedIn)
      : Q(q), Slots(slots), Cmds(cmds), First(first), Count(count), BlockCmds(blockCmds),
        NBlocks((count + blockCmds - 1) / blockCmds), FeedIn(feedIn) {}

  // Times and joins every block; returns the feed in force after the window.
  int Run(TQ4Join& join, int threads) {
    const int n = std::min(threads, NBlocks);
    std::vector<std::thread> workers;
    if (n > 1) {
      // Fewer threads than asked for, or none, when the system has no more to give.
      try {
        for (int t = 0; t < n; ++t) workers.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
      }
    }
    if (workers.empty()) {
      for (int b = 0; b < NBlocks; ++b) {
        TimeBlock(b);
        join.Add(Q, Slot(b).Block);
      }
    } else {
      for (int b = 0; b < NBlocks; ++b) {
        WaitFor(Slot(b).Done, b + 1);
        join.Add(Q, Slot(b).Block);
        Raise(Joined, b + 1);
      }
      for (std::thread& w : workers) w.join();
    }
    return NBlocks > 0 ? Slot(NBlocks - 1).Block.FeedOut : FeedIn;
  }

 private:
  TSlot& Slot(int b) { return Slots[static_cast<size_t>(b) % Slots.size()]; }

  void Work() {
    const int ring = static_cast<int>(Slots.size());
    for (;;) {
      const int b = Next.fetch_add(1, std::memory_order_relaxed);
      if (b >= NBlocks) return;
      // The slot is free once the block a ring before has been joined, and the slot before it,
      // whose feed this block reads, is kept until this block is joined.
      WaitFor(Joined, b - ring + 2);
      TimeBlock(b);
    }
  }

  void TimeBlock(int b) {
    TSlot& s = Slot(b);
    TQ4Block& k = s.Block;
    k = TQ4Block{};
    k.First = First + b * BlockCmds;
    k.Cmds = Cmds + static_cast<size_t>(b) * BlockCmds;
    k.Count = std::min(BlockCmds, Count - b * BlockCmds);
    k.Lengths = s.Lengths.data();
    PopulateForRead(k.Cmds, static_cast<size_t>(k.Count) * sizeof(TVecCmd));
    FindQ4BlockFeed(Q, k);
    if (b == 0) {
      k.FeedIn = FeedIn;
    } else {
      TSlot& prev = Slot(b - 1);
      WaitFor(prev.FeedReady, b);
      k.FeedIn = prev.Block.FeedOut;
    }
    if (!k.HasFeed) k.FeedOut = k.FeedIn;
    Raise(s.FeedReady, b + 1);
    TimeQ4Block(Q, k);
    Raise(s.Done, b + 1);
  }

  const TQ4Params& Q;
  std::vector<TSlot>& Slots;
  const TVecCmd* Cmds;
  const int First, Count, BlockCmds, NBlocks, FeedIn;
  std::atomic<int> Next{0};
  std::atomic<int> Joined{0};
};

}  // namespace

bool TimeQ4Split(int first, int last, int blockCmds, int threads) {
  TVecTime& v = gVecTime;
  if (std::abs(v.MoveDelayMs) > Q4_MAX_DELAY_MS || blockCmds < 1) return false;
  const TQ4Params q = Q4Params(v);
  if (last > v.NCmds - 1) last = v.NCmds - 1;
  threads = std::max(1, threads);
  std::vector<TSlot> slots(static_cast<size_t>(2 * threads + 2));
  for (TSlot& s : slots) s.Lengths.resize(static_cast<size_t>(blockCmds));
  TMapArray& list = gToolpath.ActiveList->Raw();
  TQ4Join join;
  int feed = v.Feed;
  for (int i = first; i <= last;) {
    const TVecCmd* cmds = gToolpath.GetCmd(i);
    if (!cmds) return false;
    const int end = std::min(last + 1, list.WindowEnd());
    TWindowRun run(q, slots, cmds, i, end - i, blockCmds, feed);
    feed = run.Run(join, threads);
    if (join.TooLong) return false;
    for (TSlot& s : slots) {
      s.FeedReady.store(0, std::memory_order_relaxed);
      s.Done.store(0, std::memory_order_relaxed);
    }
    i = end;
  }
  if (!join.IsExact()) return false;
  join.Store(v);
  v.Feed = feed;
  return true;
}
