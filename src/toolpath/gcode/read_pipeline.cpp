#include "toolpath/gcode/read_pipeline.h"

#include <algorithm>
#include <chrono>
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

TReadPipeline::TReadPipeline(TToolpath& tp, int32_t r, std::chrono::microseconds stalled)
    : Tp(tp), StalledAfter(stalled) {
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
  // The writer's own, for a stalled batch: in the pool for its times, never free.
  Pool.push_back(std::make_unique<TGenBatch>());
  Aside = Pool.back().get();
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
  batch->Generated = batch->Taken = batch->Abandoned = batch->AsideWritten = false;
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
    bool wakePeer = false, headTaken = false;
    {
      std::unique_lock<std::mutex> lock(Lock);
      ++Idle;
      WorkReady.wait(lock, [this] { return Stopping || !Queue.empty(); });
      --Idle;
      if (Stopping) return;
      batch = Queue.front();
      Queue.pop_front();
      batch->Taken = true;
      batch->TakenAt = std::chrono::steady_clock::now();
      wakePeer = !Queue.empty() && Idle > 0;
      headTaken = Order.front() == batch;
    }
    if (wakePeer) WorkReady.notify_one();
    // The writer waiting for this batch looks again when it has stalled.
    if (headTaken) BatchDone.notify_one();
    GenerateBatch(gen, *batch, batch->Guess);
    if (Time) {
      // A batch most often starts with the feed the one before ended with, which this worker
      // saw last; the writer times it again when its first moves took another.
      TimeBatch(*batch, feed);
      const TQ4Block& b = TimeOf(batch).Block;
      if (b.HasFeed) feed = b.FeedOut;
    }
    bool next = false, wakeReader = false;
    {
      std::lock_guard<std::mutex> lock(Lock);
      if (batch->AsideWritten) {
        // The writer generated it aside and wrote it: only its place was left to give back.
        Free.push_back(batch);
        wakeReader = Free.size() == WakeFree;
      } else {
        batch->Generated = true;
        next = !batch->Abandoned && Order.front() == batch;
      }
    }
    // The writer takes the batches in order: only the one it waits for wakes it.
    if (next) BatchDone.notify_one();
    if (wakeReader) BatchFree.notify_one();
  }
}

void TReadPipeline::Write() {
  const TShortTurns turns;
  TToolpath gen;
  CopyGenSetup(Tp, gen);
  for (;;) {
    TGenBatch* batch = nullptr;
    bool stalled = false;
    {
      std::unique_lock<std::mutex> lock(Lock);
      for (;;) {
        if (Stopping) return;
        if (Order.empty()) {
          if (InputEnd) break;
          BatchDone.wait(lock);
          continue;
        }
        TGenBatch* const head = Order.front();
        if (head->Generated) break;
        if (head->Taken && std::chrono::steady_clock::now() >= head->TakenAt + StalledAfter) {
          // Every batch after it waits on it, and the reader on them: it is generated here,
          // aside, rather than waiting out another program's turn on its worker's processor.
          head->Abandoned = stalled = true;
          break;
        }
        if (head->Taken)
          BatchDone.wait_until(lock, head->TakenAt + StalledAfter);
        else
          BatchDone.wait(lock);
      }
      if (Order.empty()) {
        Written = true;
        break;
      }
      batch = Order.front();
    }
    // What the batch generated: its own, or the writer's aside.
    TGenBatch* out = batch;
    bool regenerate = false;
    if (stalled) {
      GenerateBatch(gen, *batch, *Aside, Exit);
      out = Aside;
      regenerate = true;
    } else if (!(batch->Guess == Exit)) {
      // The batch started from a state the one before did not end in: it is generated again
      // from the true one, which its workers could not know.
      GenerateBatch(gen, *batch, Exit);
      regenerate = true;
      ++NRegenerated;
    }
    if (Time) JoinTime(*out, regenerate);
    Tp.Cmds.AppendMany(out->Cmds.data(), static_cast<int>(out->Cmds.size()));
    for (const TGState& s : out->Snapshots) Tp.States.Append(s);
    Exit = out->Exit;
    for (int i = 0; i < 3; ++i) {
      Min[i] = std::min(Min[i], out->Min[i]);
      Max[i] = std::max(Max[i], out->Max[i]);
    }
    NArcs += out->NArcs;
    NSplines += out->NSplines;
    NZWithXyMoves += out->NZWithXyMoves;
    IsRapid = out->IsRapid;
    Last = out->Cmds.back();
    AnyWritten = true;
    if (out->NSplines > 0) {
      std::swap(Points, out->Points);
      HadSpline = true;
    }
    bool wake = false;
    {
      std::lock_guard<std::mutex> lock(Lock);
      Order.pop_front();
      // A stalled batch's place goes back once its worker is done with its lines too.
      if (!stalled || batch->Generated) {
        Free.push_back(batch);
        wake = Free.size() == WakeFree;
      } else {
        batch->AsideWritten = true;
      }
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
