#pragma once
// The wire between the program and the simulated controller: a pseudo-terminal pair whose
// slave side the program opens as its COM port, while the controller reads and writes the
// master side. The program reaches the slave side through a symbolic link of its own, which
// stays the port's path when the cable is pulled and plugged in again (a new pair then stands
// behind it, as a USB adapter plugged in again gets a new device). Faults are injected into the
// bytes the controller sends: a byte can be dropped, corrupted or delayed, once or every n-th byte,
// and the whole controller can stall (it then neither reads nor sends until released). Waits run on
// the program's clock (common/clock.h), so a test's scaled clock speeds both sides alike.
//
// The line holds a scaled clock (support/time_hold.h) while bytes wait on it in either
// direction and while the controller works (see Work and Rest). The program's time-outs then run
// only while the controller lets time pass on purpose, never while a thread of either side waits
// for a processor. Bytes left unread on purpose hold it for a few real seconds at most.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "support/time_hold.h"

class TSimLine final : public ITimeHold {
 public:
  // A controller that serves commands from the start owes the program its first look at the
  // line (Working); a scripted one owes nothing until a step is queued (Resting).
  enum class TStart { Resting, Working };
  explicit TSimLine(TStart start = TStart::Resting);
  ~TSimLine() override;
  TSimLine(const TSimLine&) = delete;
  TSimLine& operator=(const TSimLine&) = delete;

  // False when no pseudo-terminal could be made.
  bool IsOpen() const { return Master >= 0; }
  // The path the program opens: a link to the slave side of the pair in use.
  const std::string& PortPath() const { return LinkName; }
  // The controller's own hold on the slave side, through which a test reads the line settings
  // the program made.
  int SlaveFd() const { return Slave; }

  // Controller side (its own thread). Reads n bytes, waiting up to timeoutMs for all of them;
  // false on a time-out or a stop, got telling how many came.
  bool Read(uint8_t* buf, size_t n, uint32_t timeoutMs, size_t& got);
  // Waits up to timeoutMs for one byte, as the controller's idle loop does, polling again and
  // again. Between two polls it still counts as listening: a command that comes while its
  // thread waits for a processor holds the clock as one that comes during a poll does.
  bool Poll(uint8_t& byte, uint32_t timeoutMs);
  // Sends the bytes through the fault injection; false when stopped first.
  bool Write(const uint8_t* buf, size_t n);
  // Lets ms of clock time pass on purpose, holding nothing but what the program has not read;
  // the controller goes on at once after it.
  void Pause(uint32_t ms);
  // The controller has something to do at once (Work) or waits for nothing but the program
  // (Rest). A read that finds bytes makes it work; a read that waits, a pause or a stall rests.
  void Work() { Working.store(true); }
  void Rest() { Working.store(false); }

  // What the controller sends now is unasked (a stream): bytes of it that wait for the program
  // hold no time, since the program owes them no read; while none waits, the controller owes
  // the next and time is held until it is sent. The controller sends one record at a time, at
  // once when the last has been read (HasUnread).
  void SetUnasked(bool on) { Unasked.store(on); }
  bool HasUnread() const;
  // Drops what the program has not read of the line (the rest of a stream that ended, which
  // the program's next restart of the link drops as well).
  void DropUnread();

  bool HoldsTime() override;
  std::optional<uint32_t> WakesAtMs() override;

  // Faults, settable from any thread. A count of 0 (or n 0) switches the fault off.
  void DropNext(int count = 1);
  void CorruptNext(int count = 1);
  void DelayNext(uint32_t ms);
  void DropEvery(int n);
  void CorruptEvery(int n);
  void DelayEvery(int n, uint32_t ms);
  void Stall(bool on);

  // Bytes the controller has sent, those dropped counted too; the n-th byte of the "every"
  // faults counts from here.
  uint64_t BytesSent() const { return Sent.load(); }
  uint64_t BytesCorrupted() const { return Corrupted.load(); }

  // Ends every wait at once, for good (the controller's thread is ending).
  void Stop();
  bool Stopping() const { return Stopped.load(); }

  // Pulls the cable: once the program has read what was sent (or a second has passed), the
  // controller closes its side, so the program's port reports a hang-up, the port's path
  // disappears, and every later Read and Write of the controller fails. Only the controller's
  // own thread calls it.
  void Hangup();
  bool IsHungUp() const { return HungUp.load(); }
  // Plugs the cable in again after a hang-up: a new pair, the port's path leading to it, and
  // the controller's Read and Write working again; the program must open the path anew. False
  // when no pair could be made. Only the controller's own thread calls it.
  bool Plug();

 private:
  enum class TFate { Send, Drop, Corrupt };
  TFate NextFate(uint32_t& delayMs);
  bool IsStalled();
  // Waits while stalled; false when stopped.
  bool WaitWhileStalled();
  bool WriteRaw(const uint8_t* buf, size_t n);
  bool ReadFor(uint8_t* buf, size_t n, uint32_t timeoutMs, size_t& got, bool keepListening);
  // Makes a new pair and points the port's path at its slave side.
  bool OpenPair();

  std::atomic<int> Master{-1};
  // Held open so that the line does not hang up between the program's openings.
  std::atomic<int> Slave{-1};
  std::string LinkDir;
  std::string LinkName;

  std::mutex Lock;
  std::condition_variable Released;
  bool Stalled = false;
  int DropCount = 0;
  int CorruptCount = 0;
  uint32_t DelayOnceMs = 0;
  int DropPeriod = 0;
  int CorruptPeriod = 0;
  int DelayPeriod = 0;
  uint32_t DelayPeriodMs = 0;

  std::atomic<uint64_t> Sent{0};
  std::atomic<uint64_t> Corrupted{0};
  std::atomic<bool> Stopped{false};
  std::atomic<bool> HungUp{false};
  std::atomic<bool> Listening{false};   // inside Read and not stalled
  std::atomic<bool> Working{false};     // see Work and Rest
  std::atomic<bool> Unasked{false};     // see SetUnasked
  std::atomic<bool> Pausing{false};     // inside Pause, until WakeMs
  std::atomic<uint32_t> WakeMs{0};
  std::atomic<int64_t> HeldSinceNs{0};  // steady-clock start of the present hold; 0 none
  std::atomic<int64_t> LastLookNs{0};   // steady-clock time of the last HoldsTime
};
