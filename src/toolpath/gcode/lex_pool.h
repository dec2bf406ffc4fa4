#pragma once
// Threads that lex the lines of a read's chunk while the reader applies the lines before them.
// A chunk is cut at line feeds into slices of a few hundred lines; each slice is lexed on its
// own, as a line's words do not depend on the lines before it. Up to two chunks are submitted
// at once, so that the next chunk's slices are lexed while the reader applies the lines of the
// one before; the slices are handed out in order, to the pool's threads, and to the reader
// itself when no thread has taken the slice it applies next.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "toolpath/gcode/lexed_line.h"

// A chunk of the file and its lexed lines.
struct TLexChunk {
  std::vector<char> Text;   // G_CHUNK_ALLOC bytes: the carried line, then what was read
  int Length = 0;           // bytes of Text in use
  int LinesEnd = 0;         // the lines to lex end here; the rest is carried to the next chunk
  int64_t Offset = 0;       // file offset of Text[0]
  int Inch = 0;             // the inch mode expected before its first line
  std::vector<int> Bounds;  // slice k is [Bounds[k], Bounds[k + 1])
  std::vector<TLexSlice> Slices;
  // Guarded by the pool's lock.
  std::vector<char> Done;  // slice k is lexed
  int Claimed = 0;         // slices handed out, in order
  int Running = 0;         // slices being lexed
};

class TLexPool {
 public:
  // threads: how many to start besides the reader's.
  explicit TLexPool(int threads);
  ~TLexPool();
  TLexPool(const TLexPool&) = delete;
  TLexPool& operator=(const TLexPool&) = delete;

  // False when no thread could be started: the pool is not to be used.
  bool IsStarted() const { return !Threads.empty(); }
  // Cuts [0, LinesEnd) of the chunk into slices and starts lexing them after those of the
  // chunk submitted before, if it is not finished. setup must live until the chunk is
  // finished; at most kChunks chunks at a time.
  void Submit(TLexChunk& chunk, const TLexSetup& setup);
  // Slice k of the submitted chunk, lexed (here when no thread has taken it yet); the slices
  // are asked for in order.
  const TLexSlice& Slice(TLexChunk& chunk, int k);
  // Hands out no more slices of the chunk and waits for those being lexed: then the chunk's
  // memory may be used again.
  void Finish(TLexChunk& chunk);

  // The chunks submitted and not finished at most.
  static constexpr int kChunks = 2;

 private:
  void Work();
  // Lexes slice k of the chunk (claimed under the lock, which is not held here).
  void Lex(TLexChunk& chunk, int k);
  // The first chunk submitted with a slice no thread has taken; null when none. Under the lock.
  TLexChunk* Unclaimed() const;

  std::mutex Lock;
  std::condition_variable WorkReady, SliceDone;
  TLexChunk* Chunks[kChunks] = {};  // submitted, in order; null when not
  const TLexSetup* Setup = nullptr;
  bool Stopping = false;
  std::vector<std::thread> Threads;
};
