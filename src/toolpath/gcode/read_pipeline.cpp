#include "toolpath/gcode/read_pipeline.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "common/options/options_record.h"
#include "common/system/short_turns.h"
#include "common/system/usable_processors.h"
#include "toolpath/model/toolpath.h"

namespace {

// The toolpath a worker generates on: the read's steps, fast plunge level and two-level flag.
void CopyGenSetup(const TToolpath& from, TToolpath& to) {
  for (int i = 0; i < 3; ++i) to.Step[i] = from.Step[i];
  to.FastPlungeZ = from.FastPlungeZ;
  to.IsTwoLevelZ = from.IsTwoLevelZ;
}

}  // namespace

TReadPipeline::TReadPipeline(TToolpath& tp, int32_t r) : Tp(tp) {
  Guess = Exit = tp.SaveGenState(r);
  // The estimate times the global toolpath's list with the settings of now, from its first
  // command; the planner's board times it at the end.
  TQ4Params q;
  if (&tp == &gToolpath && tp.Cmds.Count() == 0 && XOptions.BoardIC == 0 && Q4ParamsNow(q)) {
    Time = std::make_shared<TQ4ReadTime>();
    Time->Params = q;
  }
  // The reader's thread parses and the writer writes; the other processors generate.
  const int workers = std::clamp(UsableProcessors() - 1, 1, 16);
  // Forty batches a worker: on a busy machine any thread of the read may lose its processor
  // for a few milliseconds, and the batches in flight are enough for the others to go on with
  // meanwhile, instead of stalling them all. About 0.4 MB a batch: 51 MB with three workers
  // or more.
  const int batches = std::min(40 * workers + 8, 128);
  for (int i = 0; i < batches; ++i) {
    Pool.push_back(std::make_unique<TGenBatch>());
    Free.push_back(Pool.back().get());
  }
  WakeFree = Pool.size() / 4;
  if (Time) Times.resize(Pool.size());
  try {
    for (int i = 0; i < workers; ++i) Workers.emplace_back([this] { Work(); });
    Writer = std::thread([this] { Write(); });
  } catch (const std::system_error&) {
    // The system gives no more threads: those started end, and the read generates its
    // commands on its own thread.
    Stop();
    Started = false;
  }
}

TReadPipeline::~TReadPipeline() { Stop(); }

TGenBatch* TReadPipeline::Begin(const TGState& state) {
  TGenBatch* batch = nullptr;
  {
    std::unique_lock<std::mutex> lock(Lock);
    BatchFree.wait(lock, [this] { return !Free.empty() || Stopping; });
    if (Free.empty()) return nullptr;
    batch = Free.back();
    Free.pop_back();
  }
  batch->Start(state);
  batch->Sink = this;
  return batch;
}

TGenBatch* TReadPipeline::Full(TGenBatch* batch, const TGState& state) {
  Submit(batch);
  return Begin(state);
}

void TReadPipeline::Submit(TGenBatch* batch) {
  if (!batch) return;
  batch->Guess = Guess;
  Guess = GuessGenStateAfter(Tp, *batch, Guess);
  batch->Generated = false;
  bool wake = false;
  {
    std::lock_guard<std::mutex> lock(Lock);
    if (batch->Count() == 0) {
      Free.push_back(batch);
      return;
    }
    Queue.push_back(batch);
    Order.push_back(batch);
    // A worker that is generating comes back for the batch on its own, and wakes another
    // when more wait: the reader wakes one only when all of them sleep. Waking a thread costs
    // the waker a call into the system, and on a busy machine often its processor, which the
    // woken thread takes; every line waits on the reader.
    wake = Idle == static_cast<int>(Workers.size());
  }
  if (wake) WorkReady.notify_one();
}

void TReadPipeline::Work() {
  const TShortTurns turns;
  TToolpath gen;
  CopyGenSetup(Tp, gen);
  int feed = 0;
  for (;;) {
    TGenBatch* batch = nullptr;
    bool wakePeer = false;
    {
      std::unique_lock<std::mutex> lock(Lock);
      ++Idle;
      WorkReady.wait(lock, [this] { return Stopping || !Queue.empty(); });
      --Idle;
      if (Stopping) return;
      batch = Queue.front();
      Queue.pop_front();
      wakePeer = !Queue.empty() && Idle > 0;
    }
    if (wakePeer) WorkReady.notify_one();
    GenerateBatch(gen, *batch, batch->Guess);
    if (Time) {
      // A batch most often starts with the feed the one before ended with, which this worker
      // saw last; the writer times it again when its first moves took another.
      TimeBatch(*batch, feed);
      const TQ4Block& b = TimeOf(batch).Block;
      if (b.HasFeed) feed = b.FeedOut;
    }
    bool next = false;
    {
      std::lock_guard<std::mutex> lock(Lock);
      batch->Generated = true;
      next = Order.front() == batch;
    }
    // The writer takes the batches in order: only the one it waits for wakes it.
    if (next) BatchDone.notify_one();
  }
}

void TReadPipeline::Write() {
  const TShortTurns turns;
  TToolpath gen;
  CopyGenSetup(Tp, gen);
  for (;;) {
    TGenBatch* batch = nullptr;
    {
      std::unique_lock<std::mutex> lock(Lock);
      BatchDone.wait(lock, [this] {
        return Stopping || (!Order.empty() && Order.front()->Generated) ||
               (InputEnd && Order.empty());
      });
      if (Stopping) return;
      if (Order.empty()) {
        Written = true;
        break;
      }
      batch = Order.front();
    }
    const bool regenerate = !(batch->Guess == Exit);
    if (regenerate) {
      // The batch started from a state the one before did not end in: it is generated again
      // from the true one, which its workers could not know.
      GenerateBatch(gen, *batch, Exit);
      ++NRegenerated;
    }
    if (Time) JoinTime(*batch, regenerate);
    Tp.Cmds.AppendMany(batch->Cmds.data(), static_cast<int>(batch->Cmds.size()));
    for (const TGState& s : batch->Snapshots) Tp.States.Append(s);
    Exit = batch->Exit;
    for (int i = 0; i < 3; ++i) {
      Min[i] = std::min(Min[i], batch->Min[i]);
      Max[i] = std::max(Max[i], batch->Max[i]);
    }
    NArcs += batch->NArcs;
    NSplines += batch->NSplines;
    NZWithXyMoves += batch->NZWithXyMoves;
    IsRapid = batch->IsRapid;
    Last = batch->Cmds.back();
    AnyWritten = true;
    if (batch->NSplines > 0) {
      std::swap(Points, batch->Points);
      HadSpline = true;
    }
    bool wake = false;
    {
      std::lock_guard<std::mutex> lock(Lock);
      Order.pop_front();
      Free.push_back(batch);
      wake = Free.size() == WakeFree;
    }
    // The reader, waiting for a free batch, is woken once several are free: it fills them one
    // after another instead of sleeping and waking for each.
    if (wake) BatchFree.notify_one();
  }
  BatchFree.notify_all();
}

TReadPipeline::TBatchTime& TReadPipeline::TimeOf(const TGenBatch* batch) {
  size_t i = 0;
  while (Pool[i].get() != batch) ++i;
  return Times[i];
}

void TReadPipeline::TimeBatch(const TGenBatch& batch, int feedIn) {
  TBatchTime& t = TimeOf(&batch);
  t.Lengths.resize(batch.Cmds.size());
  TQ4Block& b = t.Block;
  b = TQ4Block{};
  // The block's indices count from the batch's first command: the writer knows where it lies.
  b.Cmds = batch.Cmds.data();
  b.Count = static_cast<int>(batch.Cmds.size());
  b.FeedIn = feedIn;
  b.Lengths = t.Lengths.data();
  FindQ4BlockFeed(Time->Params, b);
  if (!b.HasFeed) b.FeedOut = b.FeedIn;
  t.HeadMoves = Q4HeadMoves(b);
  TimeQ4Block(Time->Params, b);
}

void TReadPipeline::JoinTime(const TGenBatch& batch, bool regenerated) {
  TQ4ReadTime& r = *Time;
  if (r.Join.TooLong) return;
  TBatchTime& t = TimeOf(&batch);
  if (regenerated || (t.HeadMoves && t.Block.FeedIn != r.Feed)) TimeBatch(batch, r.Feed);
  TQ4Block& b = t.Block;
  if (b.LastZeroMove >= 0) b.LastZeroMove += NWritten;
  if (!r.FeedSeen) {
    r.MovedFirst = r.MovedFirst || t.HeadMoves;
    r.FeedSeen = b.HasFeed;
  }
  r.Join.Add(r.Params, b);
  if (b.HasFeed) r.Feed = b.FeedOut;
  NWritten += b.Count;
  r.NCmds = NWritten;
}

void TReadPipeline::Finish(TVecCmd& last, int32_t& r) {
  {
    std::unique_lock<std::mutex> lock(Lock);
    InputEnd = true;
    BatchDone.notify_all();
    BatchFree.wait(lock, [this] { return Written || Stopping; });
  }
  Stop();
  Tp.LoadGenState(Exit);
  for (int i = 0; i < 3; ++i) {
    Tp.Min[i] = Min[i];
    Tp.Max[i] = Max[i];
  }
  Tp.ZMinCopy = Min[2];
  Tp.ZMaxCopy = Max[2];
  Tp.NArcs += NArcs;
  Tp.NSplines += NSplines;
  Tp.NZWithXyMoves += NZWithXyMoves;
  Tp.IsRapid = Tp.PrevRapid = IsRapid;
  if (HadSpline) std::swap(Tp.Points, Points);
  if (AnyWritten) last = Last;
  r = Exit.R;
  Tp.ReadTime = std::move(Time);
}

void TReadPipeline::Stop() {
  {
    std::lock_guard<std::mutex> lock(Lock);
    Stopping = true;
  }
  WorkReady.notify_all();
  BatchDone.notify_all();
  BatchFree.notify_all();
  Join();
}

void TReadPipeline::Join() {
  for (std::thread& t : Workers) {
    if (t.joinable()) t.join();
  }
  if (Writer.joinable()) Writer.join();
}
