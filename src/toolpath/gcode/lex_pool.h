#pragma once
// Threads that lex the lines of a read's chunk while the reader applies the lines before them.
// A chunk is cut at line feeds into slices of a few hundred lines; each slice is lexed on its
// own, as a line's words do not depend on the lines before it. Several chunks are submitted at
// once, so that the chunks after the one whose lines the reader applies are read and their
// slices lexed meanwhile; the slices are handed out in order, to the pool's threads, and to the
// reader itself when no thread has taken the slice it applies next, or when the thread that took
// it has stalled.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "toolpath/gcode/lexed_line.h"

// Where a chunk's text stands.
enum : uint8_t {
  LC_UNREAD = 0,   // to be read by the pool
  LC_READING = 1,  // a thread of the pool reads it
  LC_READY = 2,    // read and cut into slices
  LC_FAILED = 3,   // the read failed, or the chunk was finished before it was read
};

// A chunk of the file and its lexed lines.
struct TLexChunk {
  std::vector<char> Text;   // G_CHUNK_ALLOC bytes: the carried line, then what was read
  int Length = 0;           // bytes of Text in use
  int LinesEnd = 0;         // the lines to lex end here; the rest is carried to the next chunk
  int64_t Offset = 0;       // file offset of Text[0]
  int Inch = 0;             // the inch mode expected before its first line
  std::vector<int> Bounds;  // slice k is [Bounds[k], Bounds[k + 1])
  std::vector<TLexSlice> Slices;
  // Given with the chunk before the pool's threads see it, and read by them without the lock:
  // a later chunk's submission never writes what a thread still lexing this one reads.
  const TLexSetup* Setup = nullptr;
  const std::function<bool(TLexChunk&)>* Reader = nullptr;
  // Guarded by the pool's lock.
  uint8_t State = LC_READY;  // LC_
  std::vector<char> Done;    // slice k is lexed
  std::vector<std::chrono::steady_clock::time_point> ClaimedAt;  // when slice k was handed out
  int Claimed = 0;           // slices handed out, in order
  int Running = 0;           // slices being lexed
};

// Reads a chunk's text, its length and where its lines end; false when the file gives less
// than it should.
using TLexRead = std::function<bool(TLexChunk&)>;

class TLexPool {
 public:
  // A slice handed out this long ago and not lexed yet: the thread lexing it has most likely
  // lost its processor to another program, for that program's whole turn (a few milliseconds).
  // Lexing a slice takes a few tens of microseconds.
  static constexpr std::chrono::microseconds kStalled{500};

  // threads: how many to start besides the reader's; stalled: how long the reader waits for a
  // slice another thread lexes before it lexes the slice again itself.
  explicit TLexPool(int threads, std::chrono::microseconds stalled = kStalled);
  ~TLexPool();
  TLexPool(const TLexPool&) = delete;
  TLexPool& operator=(const TLexPool&) = delete;

  // False when no thread could be started: the pool is not to be used.
  bool IsStarted() const { return !Threads.empty(); }
  // Cuts [0, LinesEnd) of the chunk into slices and starts lexing them after those of the
  // chunk submitted before, if it is not finished. setup must live until the chunk is
  // finished; at most kChunks chunks at a time.
  void Submit(TLexChunk& chunk, const TLexSetup& setup);
  // As Submit, for a chunk whose text a thread of the pool reads first with read, after the
  // chunk submitted before it is read (its carried line comes from there). read must live
  // until the chunk is finished.
  void SubmitUnread(TLexChunk& chunk, const TLexSetup& setup, const TLexRead& read);
  // Waits until the chunk is read: false when its read failed.
  bool WaitRead(TLexChunk& chunk);
  // Slice k of the submitted chunk, lexed (here when no thread has taken it yet, or when the
  // thread that took it has stalled: then aside, valid until the next call); the slices are
  // asked for in order, of a chunk that is read, by one thread.
  const TLexSlice& Slice(TLexChunk& chunk, int k);
  // Hands out no more slices of the chunk, reads it no more, and waits for what runs on it:
  // then the chunk's memory may be used again.
  void Finish(TLexChunk& chunk);

  // The chunks submitted and not finished at most. On a busy machine any thread of the read may
  // lose its processor for a few milliseconds: the lines read and lexed ahead are enough for
  // the reader to go on meanwhile (4 MB of text and, for lines of some 30 bytes, 10 MB of
  // their lexed lines).
  static constexpr int kChunks = 8;

 private:
  void Work();
  // Lexes slice k of the chunk (claimed under the lock, which is not held here).
  void Lex(TLexChunk& chunk, int k);
  // Reads the chunk (claimed under the lock, which is not held here) and cuts it.
  void Read(TLexChunk& chunk);
  // Cuts the chunk's lines into slices (not under the lock).
  static void Cut(TLexChunk& chunk);
  // Hands slice k of the chunk out. Under the lock.
  static void Claim(TLexChunk& chunk, int k);
  // Puts the chunk after those submitted, in the given state. Under the lock.
  void Enter(TLexChunk& chunk, uint8_t state);
  // The chunk with work for a thread: to be read once those before it are, else the first
  // with a slice no thread has taken; null when none. Under the lock.
  TLexChunk* NextWork(bool& read) const;

  std::mutex Lock;
  std::condition_variable WorkReady, SliceDone;
  TLexChunk* Chunks[kChunks] = {};  // submitted, in order; null when not
  bool Stopping = false;
  const std::chrono::microseconds Stalled;
  TLexSlice Aside;  // a stalled slice lexed again by the reader
  std::vector<std::thread> Threads;
};
