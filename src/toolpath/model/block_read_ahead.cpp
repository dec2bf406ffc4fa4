#include "toolpath/model/block_read_ahead.h"

#include <system_error>

#include "toolpath/gcode/gcode_words.h"
#include "toolpath/model/toolpath.h"

namespace {

// Blocks parsed ahead per thread: enough that a thread never waits for the caller to give one
// back while the caller's pace varies.
constexpr int kSlotsPerThread = 3;

}  // namespace

TBlockReadAhead::TBlockReadAhead(TToolpath& tp, int threads) : Tp(tp) {
  // The snapshots are copied here: their array maps one window at a time and is not to be
  // shared between threads.
  Blocks = tp.GetSnapshotCount() - 1;
  if (Blocks < 0) Blocks = 0;
  Starts.reserve(static_cast<size_t>(Blocks) + 1);
  for (int b = 0; b <= Blocks; ++b) {
    const TGState* s = tp.States.GetItem(b);
    if (!s) {
      Blocks = b > 0 ? b - 1 : 0;
      Starts.resize(static_cast<size_t>(Blocks) + 1);
      break;
    }
    Starts.push_back(*s);
  }
  const int slots = threads > 0 ? threads * kSlotsPerThread : 1;
  Slots.resize(static_cast<size_t>(slots));
  SlotBlock.assign(static_cast<size_t>(slots), -1);
  SlotOk.assign(static_cast<size_t>(slots), 0);
  for (int i = 0; i < threads && Blocks > 0; ++i) {
    try {
      Threads.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      break;
    }
  }
}

TBlockReadAhead::~TBlockReadAhead() {
  {
    std::lock_guard<std::mutex> lock(Lock);
    Stopping = true;
  }
  WorkReady.notify_all();
  for (std::thread& t : Threads) t.join();
}

void TBlockReadAhead::Work() {
  const TGCodeLogMute mute;
  const int slots = static_cast<int>(Slots.size());
  std::unique_lock<std::mutex> lock(Lock);
  while (true) {
    WorkReady.wait(lock, [&] { return Stopping || (Next < Blocks && Next < Held + slots); });
    if (Stopping) return;
    const int b = Next++;
    const size_t slot = static_cast<size_t>(b % slots);
    lock.unlock();
    const bool ok = Tp.ParseLineBlock(b, Starts[static_cast<size_t>(b)],
                                      Starts[static_cast<size_t>(b) + 1], Slots[slot]) != 0;
    lock.lock();
    SlotBlock[slot] = b;
    SlotOk[slot] = ok;
    BlockDone.notify_all();
  }
}

const TLineBlock* TBlockReadAhead::Get(int b) {
  const int slots = static_cast<int>(Slots.size());
  const size_t slot = static_cast<size_t>(b >= 0 ? b % slots : 0);
  std::unique_lock<std::mutex> lock(Lock);
  // One block after the other: a skipped block could still be parsed into the slot asked for.
  if ((b != Held && b != Held + 1) || b >= Blocks) return nullptr;
  Held = b;
  if (Threads.empty()) {
    lock.unlock();
    const bool ok = Tp.ParseLineBlock(b, Starts[static_cast<size_t>(b)],
                                      Starts[static_cast<size_t>(b) + 1], Slots[slot]) != 0;
    return ok ? &Slots[slot] : nullptr;
  }
  WorkReady.notify_all();
  BlockDone.wait(lock, [&] { return SlotBlock[slot] == b; });
  return SlotOk[slot] ? &Slots[slot] : nullptr;
}
