#pragma once
// The read's command generation spread over threads. The reader parses the lines in order on
// its own thread and hands them over a batch at a time; workers turn each batch into commands
// from the generation state it is expected to start from; a writer takes the batches in order,
// generates again any whose expected state was not the one the batch before ended in, and
// appends the commands and snapshots to the toolpath's files. A batch whose worker has stalled
// (lost its processor on a busy machine) the writer generates aside itself rather than waiting.
// Every byte is the one the generation line by line would write.
//
// For the work-time estimate at the read's end, the workers also time each batch's commands by
// the simple model while they are in their cache, and the writer joins the batches' figures in
// order (toolpath/time/q4_read.h).
//
// The batches in flight are bounded, so memory stays bounded by them whatever the file's size.
// While the pipeline runs, the toolpath's command and snapshot arrays belong to its writer.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "toolpath/commands/gen_batch.h"
#include "toolpath/commands/gen_state.h"
#include "toolpath/time/q4_read.h"

class TToolpath;

class TReadPipeline final : public IGenBatchSink {
 public:
  // A batch taken by a worker this long ago and not generated yet: the worker has most likely
  // lost its processor to another program, for that program's whole turn (a few milliseconds),
  // while the batches after it are done and wait. A batch takes a tenth of a millisecond.
  static constexpr std::chrono::microseconds kStalled{1000};

  // tp: the toolpath being read, its arrays open for writing and its generation state, steps,
  // fast plunge level and two-level flag those of the read's start; r: the state's radius;
  // stalled: how long the writer waits for a batch a worker generates before it generates the
  // batch again itself.
  TReadPipeline(TToolpath& tp, int32_t r, std::chrono::microseconds stalled = kStalled);
  ~TReadPipeline() override;  // stops what still runs
  TReadPipeline(const TReadPipeline&) = delete;
  TReadPipeline& operator=(const TReadPipeline&) = delete;

  // The batch for the next lines, which start from the reader's state; waits while every
  // batch is in flight.
  TGenBatch* Begin(const TGState& state);
  // Hands the batch from Begin over.
  void Submit(TGenBatch* batch);
  TGenBatch* Full(TGenBatch* batch, const TGState& state) override;
  // Waits until every batch is written, then leaves the generation state, bounds and counters
  // in the toolpath as the generation line by line would have; last: the last command
  // written, r: the radius in force at the end.
  void Finish(TVecCmd& last, int32_t& r);
  // Stops the workers and the writer; what they wrote stays for the caller to delete.
  void Stop();

  // False when the threads could not be started: the pipeline is not to be used.
  bool IsStarted() const { return Started; }
  // Batches the writer generated again because their expected state was not the true one.
  int Regenerated() const { return NRegenerated; }

 private:
  // A batch's commands timed as one block of the simple model.
  struct TBatchTime {
    TQ4Block Block;
    std::vector<double> Lengths;
    bool HeadMoves = false;  // moves before its first feed command
  };

  void Work();
  void Write();
  void Join();
  TBatchTime& TimeOf(const TGenBatch* batch);
  void TimeBatch(const TGenBatch& batch, int feedIn);
  // Joins the batch the writer is about to append.
  void JoinTime(const TGenBatch& batch, bool regenerated);

  TToolpath& Tp;
  TGenState Guess;  // expected before the next batch
  TGenState Exit;   // the true state after the last batch written
  int32_t Min[3] = {}, Max[3] = {};
  int NArcs = 0, NSplines = 0, NZWithXyMoves = 0;
  bool IsRapid = false;
  bool AnyWritten = false;
  TVecCmd Last{};
  std::vector<Txy> Points;
  bool HadSpline = false;
  int NRegenerated = 0;
  const std::chrono::microseconds StalledAfter;
  bool Started = true;

  // The estimate's figures: timed when Time holds them, joined by the writer.
  std::shared_ptr<TQ4ReadTime> Time;
  std::vector<TBatchTime> Times;  // by the batch's place in Pool
  int NWritten = 0;               // commands the writer appended

  std::vector<std::unique_ptr<TGenBatch>> Pool;
  TGenBatch* Aside = nullptr;  // the writer's, for a stalled batch
  std::mutex Lock;
  std::condition_variable WorkReady, BatchDone, BatchFree;
  std::vector<TGenBatch*> Free;
  size_t WakeFree = 1;           // free batches that wake the reader waiting for one
  std::deque<TGenBatch*> Queue;  // waiting for a worker
  int Idle = 0;                  // workers waiting for a batch
  std::deque<TGenBatch*> Order;  // submitted, not yet written, in order
  bool InputEnd = false, Stopping = false, Written = false;
  std::vector<std::thread> Workers;
  std::thread Writer;
};
