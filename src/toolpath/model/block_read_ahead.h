#pragma once
// The program's line blocks parsed in order on threads of their own while the caller works
// through the blocks before them: a walk over the whole program (a rotation, a shift, a resize)
// then costs the longer of parsing and its own work instead of both. The blocks in hand are
// bounded, so memory stays a few blocks whatever the program's size. While one lives, the
// toolpath's file, snapshots and line caches are left to it and the caller only reads.

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "toolpath/model/g_state.h"
#include "toolpath/model/line_block.h"

class TToolpath;

class TBlockReadAhead {
 public:
  // threads: how many parse; with none (or none that could start) Get parses itself.
  TBlockReadAhead(TToolpath& tp, int threads);
  ~TBlockReadAhead();
  TBlockReadAhead(const TBlockReadAhead&) = delete;
  TBlockReadAhead& operator=(const TBlockReadAhead&) = delete;

  // Block b parsed, the blocks asked for from 0 one after the other; null when it could not be
  // read, lies outside the program or is not the block asked for last or the one after it.
  // Asking gives back the block asked for before: its memory is reused.
  const TLineBlock* Get(int b);

 private:
  void Work();

  TToolpath& Tp;
  std::vector<TGState> Starts;  // the snapshot of each block and the one after the last
  int Blocks = 0;
  std::vector<TLineBlock> Slots;  // block b lies in slot b % size
  std::vector<int> SlotBlock;     // the block a slot holds, -1 while none
  std::vector<char> SlotOk;
  std::mutex Lock;
  std::condition_variable WorkReady, BlockDone;
  int Next = 0;  // the next block to parse
  int Held = 0;  // the block the caller holds; blocks from it on keep their slots
  bool Stopping = false;
  std::vector<std::thread> Threads;
};
