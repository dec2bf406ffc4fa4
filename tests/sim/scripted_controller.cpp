/*
 * Test calls only add closures to a queue. One worker thread takes them off in order and runs each
 * against the line, and the receiving ones append a result to the kept list. A single mutex guards
 * queue, flags, time-out and results, and one condition variable reports both new steps and
 * finished ones.
 */
#include "sim/scripted_controller.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

#include "common/math/checksums.h"

TScriptedController::TScriptedController() : Worker([this] { Run(); }) {}

// Steps still queued are dropped, since the worker looks at Ending before it takes the next one.
// The line is stopped before the join, because a step may be waiting on it.
TScriptedController::~TScriptedController() {
  {
    std::lock_guard lock(Lock);
    Ending = true;
  }
  Changed.notify_all();
  Wire.Stop();
  Worker.join();
}

void TScriptedController::SetReadTimeout(uint32_t ms) {
  std::lock_guard lock(Lock);
  ReadTimeoutMs = ms;
}

uint32_t TScriptedController::ReadTimeout() const {
  std::lock_guard lock(Lock);
  return ReadTimeoutMs;
}

void TScriptedController::Queue(std::function<void()> step) {
  {
    std::lock_guard lock(Lock);
    Steps.push_back(std::move(step));
    // A step that runs keeps the line's state itself: a pause in it must let time pass even
    // while the test queues the steps after it.
    if (!Busy) Wire.Work();
  }
  Changed.notify_all();
}

void TScriptedController::Record(TReceived r) {
  std::lock_guard lock(Lock);
  Got.push_back(std::move(r));
}

void TScriptedController::Run() {
  for (;;) {
    std::function<void()> step;
    {
      std::unique_lock lock(Lock);
      if (Steps.empty())
        Wire.Rest();
      else
        Wire.Work();
      // Cleared under the lock only after the step has returned, so whoever waits for idle also
      // finds what that step recorded.
      Busy = false;
      Changed.notify_all();
      Changed.wait(lock, [this] { return Ending || !Steps.empty(); });
      if (Ending) return;
      step = std::move(Steps.front());
      Steps.pop_front();
      Busy = true;
    }
    // Runs with the lock released: the steps call ReadTimeout and Record, which take it themselves
    // and would deadlock otherwise.
    step();
  }
}

void TScriptedController::ExpectBlock(size_t n) {
  Queue([this, n] {
    TReceived r;
    r.Kind = TKind::Block;
    // The time-out is read when the step runs, so a later SetReadTimeout still reaches steps
    // already queued.
    const TSimRead result = SimReadBlock(Wire, n, r.Data, ReadTimeout());
    r.Complete = result != TSimRead::Timeout;
    r.CrcOk = result == TSimRead::Ok;
    Record(std::move(r));
  });
}

void TScriptedController::ExpectCommand(size_t n) {
  Queue([this, n] {
    TReceived r;
    r.Kind = TKind::Block;
    std::vector<uint8_t> raw(n + 1);
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    bool first = false;
    while (!(first = Wire.Poll(raw[0], ReadTimeout())) && !Wire.Stopping() &&
           std::chrono::steady_clock::now() < end) {
    }
    size_t rest = 0;
    r.Complete = first && Wire.Read(raw.data() + 1, n, ReadTimeout(), rest);
    const size_t got = first ? 1 + rest : 0;
    // got counts the CRC byte too, which must stay out of the data: with n = 1 and both bytes in,
    // got is 2 and one byte is kept.
    r.Data.assign(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(std::min(got, n)));
    r.CrcOk = r.Complete && GetCrc8(r.Data.data(), n) == raw[n];
    Record(std::move(r));
  });
}

void TScriptedController::ExpectBytes(size_t n) {
  Queue([this, n] {
    TReceived r;
    r.Data.resize(n);
    size_t got = 0;
    r.Complete = Wire.Read(r.Data.data(), n, ReadTimeout(), got);
    r.Data.resize(got);
    Record(std::move(r));
  });
}

void TScriptedController::Echo(size_t n) {
  Queue([this, n] {
    TReceived r;
    r.Kind = TKind::Echo;
    r.Complete = true;
    const uint32_t timeout = ReadTimeout();
    // Ends at the first failed read or write; a byte that came but could not be sent back is still
    // kept in the data.
    for (size_t i = 0; i < n && r.Complete; ++i) {
      uint8_t byte = 0;
      size_t got = 0;
      r.Complete = Wire.Read(&byte, 1, timeout, got) && Wire.Write(&byte, 1);
      if (got) r.Data.push_back(byte);
    }
    Record(std::move(r));
  });
}

void TScriptedController::SendBytes(std::vector<uint8_t> bytes) {
  Queue([this, bytes = std::move(bytes)] { Wire.Write(bytes.data(), bytes.size()); });
}

void TScriptedController::SendBlock(std::vector<uint8_t> data) {
  Queue([this, data = std::move(data)] { SimWriteBlock(Wire, data); });
}

void TScriptedController::SendAck() {
  Queue([this] { SimWriteAck(Wire); });
}

void TScriptedController::Pause(uint32_t ms) {
  Queue([this, ms] { Wire.Pause(ms); });
}

bool TScriptedController::WaitIdle(uint32_t realTimeoutMs) {
  std::unique_lock lock(Lock);
  // Both conditions are needed: a step leaves the queue before it runs, so the queue is already
  // empty during the last one.
  return Changed.wait_for(lock, std::chrono::milliseconds(realTimeoutMs),
                          [this] { return Steps.empty() && !Busy; });
}

std::vector<TScriptedController::TReceived> TScriptedController::Received() const {
  std::lock_guard lock(Lock);
  return Got;
}

void TScriptedController::ClearReceived() {
  std::lock_guard lock(Lock);
  Got.clear();
}
