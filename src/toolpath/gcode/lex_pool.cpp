#include "toolpath/gcode/lex_pool.h"

#include <cstring>
#include <system_error>

#include "common/system/short_turns.h"

namespace {

// Bytes of a slice, about: small enough that the reader seldom waits for the first slice of a
// chunk, large enough that handing slices out costs little beside lexing them.
constexpr int kSliceBytes = 16 * 1024;

}  // namespace

TLexPool::TLexPool(int threads, std::chrono::microseconds stalled) : Stalled(stalled) {
  try {
    for (int i = 0; i < threads; ++i) Threads.emplace_back([this] { Work(); });
  } catch (const std::system_error&) {
    // The system gives no more threads: with those started the pool still works, without any
    // the read lexes on its own thread.
  }
}

TLexPool::~TLexPool() {
  {
    std::lock_guard<std::mutex> lock(Lock);
    Stopping = true;
  }
  WorkReady.notify_all();
  for (std::thread& t : Threads) t.join();
}

void TLexPool::Cut(TLexChunk& chunk) {
  const char* const text = chunk.Text.data();
  chunk.Bounds.assign(1, 0);
  // Each cut goes after the first line feed a slice's bytes on.
  while (chunk.Bounds.back() < chunk.LinesEnd) {
    const int from = chunk.Bounds.back() + kSliceBytes;
    const void* lf = from < chunk.LinesEnd ? std::memchr(text + from, '\n',
                                                         static_cast<size_t>(chunk.LinesEnd - from))
                                           : nullptr;
    chunk.Bounds.push_back(lf ? static_cast<int>(static_cast<const char*>(lf) - text) + 1
                              : chunk.LinesEnd);
  }
  const size_t slices = chunk.Bounds.size() - 1;
  if (chunk.Slices.size() < slices) chunk.Slices.resize(slices);
}

void TLexPool::Claim(TLexChunk& chunk, int k) {
  chunk.ClaimedAt[static_cast<size_t>(k)] = std::chrono::steady_clock::now();
  ++chunk.Claimed;
  ++chunk.Running;
}

void TLexPool::Enter(TLexChunk& chunk, uint8_t state) {
  chunk.State = state;
  chunk.Done.assign(state == LC_READY ? chunk.Bounds.size() - 1 : 0, 0);
  chunk.ClaimedAt.resize(chunk.Done.size());
  chunk.Claimed = 0;
  chunk.Running = 0;
  for (TLexChunk*& c : Chunks) {
    if (!c) {
      c = &chunk;
      break;
    }
  }
}

void TLexPool::Submit(TLexChunk& chunk, const TLexSetup& setup) {
  Cut(chunk);
  {
    std::lock_guard<std::mutex> lock(Lock);
    chunk.Setup = &setup;
    Enter(chunk, LC_READY);
  }
  WorkReady.notify_all();
}

void TLexPool::SubmitUnread(TLexChunk& chunk, const TLexSetup& setup, const TLexRead& read) {
  {
    std::lock_guard<std::mutex> lock(Lock);
    chunk.Setup = &setup;
    chunk.Reader = &read;
    Enter(chunk, LC_UNREAD);
  }
  WorkReady.notify_one();
}

void TLexPool::Read(TLexChunk& chunk) {
  const bool ok = (*chunk.Reader)(chunk);
  if (ok) Cut(chunk);
  {
    std::lock_guard<std::mutex> lock(Lock);
    chunk.State = ok ? LC_READY : LC_FAILED;
    if (ok) {
      chunk.Done.assign(chunk.Bounds.size() - 1, 0);
      chunk.ClaimedAt.resize(chunk.Done.size());
    }
  }
  // Its slices are there to lex, the next chunk to read, and the reader may wait for it.
  WorkReady.notify_all();
  SliceDone.notify_all();
}

bool TLexPool::WaitRead(TLexChunk& chunk) {
  std::unique_lock<std::mutex> lock(Lock);
  SliceDone.wait(lock, [&chunk] { return chunk.State >= LC_READY; });
  return chunk.State == LC_READY;
}

void TLexPool::Lex(TLexChunk& chunk, int k) {
  const size_t i = static_cast<size_t>(k);
  TLexSlice& slice = chunk.Slices[i];
  slice.Lines.clear();
  slice.Logs.clear();
  LexLines(chunk.Text.data(), chunk.Bounds[i], chunk.Bounds[i + 1], chunk.Inch, *chunk.Setup,
           slice);
  {
    std::lock_guard<std::mutex> lock(Lock);
    chunk.Done[i] = 1;
    --chunk.Running;
  }
  SliceDone.notify_all();
}

const TLexSlice& TLexPool::Slice(TLexChunk& chunk, int k) {
  const auto i = static_cast<size_t>(k);
  std::unique_lock<std::mutex> lock(Lock);
  while (!chunk.Done[i]) {
    // The slices before it were handed out: the reader lexes this one only when no thread
    // has taken it, and otherwise waits, so that its own time goes to applying the lines.
    if (chunk.Claimed == k) {
      Claim(chunk, k);
      lock.unlock();
      Lex(chunk, k);
      lock.lock();
    } else if (SliceDone.wait_until(lock, chunk.ClaimedAt[i] + Stalled) ==
                   std::cv_status::timeout &&
               !chunk.Done[i]) {
      // Every line after waits on this slice: lexed again here, aside, rather than waiting
      // out another program's turn. The thread that took it lexes it into its own place.
      lock.unlock();
      Aside.Lines.clear();
      Aside.Logs.clear();
      LexLines(chunk.Text.data(), chunk.Bounds[i], chunk.Bounds[i + 1], chunk.Inch, *chunk.Setup,
               Aside);
      return Aside;
    }
  }
  return chunk.Slices[i];
}

void TLexPool::Finish(TLexChunk& chunk) {
  std::unique_lock<std::mutex> lock(Lock);
  if (chunk.State == LC_UNREAD) chunk.State = LC_FAILED;
  chunk.Claimed = static_cast<int>(chunk.Done.size());
  SliceDone.wait(lock, [&chunk] { return chunk.State != LC_READING && chunk.Running == 0; });
  for (int i = 0; i < kChunks; ++i) {
    if (Chunks[i] != &chunk) continue;
    // The chunks after it move up: the first is always the oldest.
    for (int j = i; j + 1 < kChunks; ++j) Chunks[j] = Chunks[j + 1];
    Chunks[kChunks - 1] = nullptr;
    break;
  }
}

TLexChunk* TLexPool::NextWork(bool& read) const {
  // A chunk to read comes first: the slices of the chunks before it are lexed by the other
  // threads and the reader meanwhile, and its own are wanted next.
  for (TLexChunk* c : Chunks) {
    if (!c || c->State == LC_READING || c->State == LC_FAILED) break;
    if (c->State == LC_UNREAD) {
      // The chunks before it are read: its carried line is there.
      read = true;
      return c;
    }
  }
  for (TLexChunk* c : Chunks) {
    if (!c) break;
    if (c->State == LC_READY && c->Claimed < static_cast<int>(c->Done.size())) {
      read = false;
      return c;
    }
  }
  return nullptr;
}

void TLexPool::Work() {
  const TShortTurns turns;
  std::unique_lock<std::mutex> lock(Lock);
  bool read = false;
  while (true) {
    WorkReady.wait(lock, [this, &read] { return Stopping || NextWork(read); });
    if (Stopping) return;
    TLexChunk& chunk = *NextWork(read);
    if (read) {
      chunk.State = LC_READING;
      lock.unlock();
      Read(chunk);
      lock.lock();
      continue;
    }
    const int k = chunk.Claimed;
    Claim(chunk, k);
    lock.unlock();
    Lex(chunk, k);
    lock.lock();
  }
}
