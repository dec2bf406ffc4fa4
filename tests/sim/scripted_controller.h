#pragma once
// A simulated controller that follows a script: the test queues what the controller is to
// receive and what it answers, and the controller works the steps off in order on its own
// thread, over its pseudo-terminal line (sim_line.h) with the framing of sim_frames.h. What it
// received is kept for the test to check. Controllers that speak the command protocol are
// built on the same line and framing.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/sim_frames.h"
#include "sim/sim_line.h"

class TScriptedController {
 public:
  enum class TKind { Block, Bytes, Echo };
  struct TReceived {
    TKind Kind = TKind::Bytes;
    std::vector<uint8_t> Data;
    bool Complete = false;  // every byte came in time
    bool CrcOk = false;     // blocks: the CRC-8 matched
  };

  TScriptedController();
  ~TScriptedController();
  TScriptedController(const TScriptedController&) = delete;
  TScriptedController& operator=(const TScriptedController&) = delete;

  TSimLine& Line() { return Wire; }
  const std::string& PortPath() const { return Wire.PortPath(); }

  // How long a receiving step waits for its bytes (clock milliseconds).
  void SetReadTimeout(uint32_t ms);

  // Steps.
  // The command that opens an exchange, n data bytes and their CRC-8, waited for as an idle
  // controller waits for the program's next command: without a time-out of its own (the
  // program's thread may wait for a processor before it sends), up to a minute of real time;
  // the bytes after the first have the read time-out.
  void ExpectCommand(size_t n = 1);
  void ExpectBlock(size_t n);  // n data bytes and their CRC-8
  void ExpectBytes(size_t n);
  void Echo(size_t n);  // n bytes, each sent back as it comes
  void SendBytes(std::vector<uint8_t> bytes);
  void SendBlock(std::vector<uint8_t> data);  // followed by its CRC-8
  void SendAck();
  void Pause(uint32_t ms);

  // Waits (real time) until every queued step has run; false when that took too long. The
  // default lies far beyond what a loaded machine takes: the wait ends on the event.
  bool WaitIdle(uint32_t realTimeoutMs = 120000);
  std::vector<TReceived> Received() const;
  void ClearReceived();

 private:
  uint32_t ReadTimeout() const;
  void Queue(std::function<void()> step);
  void Record(TReceived r);
  void Run();

  TSimLine Wire;
  mutable std::mutex Lock;
  std::condition_variable Changed;
  std::deque<std::function<void()>> Steps;
  bool Busy = false;
  bool Ending = false;
  uint32_t ReadTimeoutMs = 2000;
  std::vector<TReceived> Got;
  std::thread Worker;  // last: starts once everything above exists
};
