/*
 * Owns the acquisition thread's life and turns its bytes into measurements. Start resets the
 * engine and launches the thread, which feeds TakeByte or TakeLinkError after each read, asks
 * IsLoopOver whether to go on, calls TakeFinish after the loop and sets the state to idle last.
 * Stop raises flags and waits for that idle state. Samples are unwrapped, held back for a settling
 * time and gathered into windows, which PublishWindow hands to readers through atomics.
 */
#include "link/mgtest/mg_test_engine.h"

#include <cstdlib>
#include <system_error>

#include "common/frame/clock.h"
#include "common/options/options_record.h"
#include "link/mgtest/mg_acquire.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_thread_wait.h"

TMgTest gMgTest;

namespace {

constexpr uint32_t STOP_POLL_MS = 100;
constexpr uint32_t STOP_WAIT_MS = 1000;
constexpr uint32_t START_WAIT_MS = 500;
constexpr double AMP_TOO_LARGE = 10000.0;

}  // namespace

TMgTest::TMgTest() {
  // Built with the program's globals, before the options may exist: their limit comes with the
  // first reset after.
  Reset(true);
  Built = true;
}

TMgTest::~TMgTest() {
  // At the program's end the thread is told to stop and waited for without the clock, which
  // may already be gone.
  StopFlag = true;
  if (Thread.joinable()) Thread.join();
}

// No acquisition thread may run during this, since the ring and the thread's own fields are
// rewritten outside the lock; Start joins the old thread first.
void TMgTest::Reset(bool keepParams) {
  {
    std::lock_guard lock(Lock);
    StateValue = MG_STATE_IDLE;
    RunLimitMs = 0;
    SendExit = false;
    StopFlag = false;
    Received = 0;
    IsMagnetWeak = false;
    IsCmdFailed = false;
    Settling = true;
  }
  Ring.assign(MG_RING_SIZE, MG_RING_EMPTY);
  NoData = true;
  for (TRateWindow& r : Rate) r = TRateWindow{};
  RateIndex = 0;
  if (Built) DeltaLim = XOptions.MgTestOpt.VDeltaLim;
  LastByteTick = 0;
  ErrorWord = 0;
  RestartMeasurement();
  MeanAmpValue = 0;
  RingPos = 0;
  // True sets the FACtl block to no pulses; Start passes false, so the parameters of the command
  // just sent survive.
  if (keepParams) {
    FACtl.fa_cmd = MG_MODE_NOPULSE;
    FACtl.f = 0;
    FACtl.a = 0;
  }
}

void TMgTest::FreeRing() {
  std::vector<int16_t>().swap(Ring);
  RingPos = 0;
  NoData = true;
}

void TMgTest::RestartMeasurement() {
  PeriodMs = 0;
  MeanAmpValue = 0;
  AmpSum = 0;
  AmpValue = 0;
  LowValue = MG_LOW_NONE;
  HighValue = MG_HIGH_NONE;
  AmpCount = 0;
  First = true;
  Offset = 0;
  PrevByte = 0;
  WinEmpty = true;
}

int16_t TMgTest::LastSample() const {
  if (Ring.empty()) return MG_RING_EMPTY;
  return Ring[static_cast<size_t>(RingPos.load())];
}

void TMgTest::BeginWindow(uint32_t t) {
  WindowStart = t;
  WinEmpty = true;
  WinLow = 0;
  WinHigh = 0;
}

void TMgTest::PublishWindow() {
  const double low = WinEmpty ? MG_LOW_NONE : WinLow;
  const double high = WinEmpty ? MG_HIGH_NONE : WinHigh;
  LowValue = low;
  HighValue = high;
  double amp = high - low;
  // An empty window gives -1000000 - 1000000 = -2000000, which this limit turns into an amplitude
  // of 0.
  if (std::abs(amp) >= AMP_TOO_LARGE) amp = 0;
  AmpValue = amp;
  // Windows holding nothing but zeros stay out of the mean; amplitudes of 100 and 120 give 220 / 2
  // = 110.
  if (!WinEmpty && !(low == 0 && high == 0)) {
    AmpSum += amp;
    ++AmpCount;
    MeanAmpValue = AmpSum / AmpCount;
  }
}

void TMgTest::TakeByte(bool came, uint8_t byte, uint32_t t) {
  if (came) {
    ++Received;
    int16_t sample = 0;
    const bool first = First;
    if (first) {
      First = false;
      Offset = 0;
      sample = byte;
      Settling = true;
      SettleStart = t;
      BeginWindow(t);
    } else {
      // The sensor's value runs over the byte's range; a jump across its ends is a wrap.
      if (PrevByte > 192 && byte < 64)
        Offset += 256;
      else if (PrevByte < 64 && byte > 192)
        Offset -= 256;
      // After byte 250, byte 5 raises the offset to 256 and gives 261, so the signal goes on
      // upwards instead of dropping by 245. The 16-bit cast lets a long drift wrap from 32767 to
      // -32768.
      sample = static_cast<int16_t>(static_cast<uint16_t>(Offset + byte));
    }
    PrevByte = byte;
    if (!Ring.empty()) {
      const int pos = (RingPos.load() + 1) % MG_RING_SIZE;
      Ring[static_cast<size_t>(pos)] = sample;
      RingPos = pos;
    }
    NoData = false;
    LastByteTick = t;
    if (!first) {
      bool measure = true;
      if (Settling) {
        measure = t - SettleStart >= MG_SETTLE_MS;
        if (measure) {
          Settling = false;
          BeginWindow(t);
        }
      }
      if (measure) {
        // With a limit of 60, a step of 59 counts and one of 60 discards the window, so a
        // published window spans at least 250 ms without such a jump.
        if (std::abs(static_cast<int>(sample) - static_cast<int>(PrevSample)) < DeltaLim) {
          if (WinEmpty || sample < WinLow) WinLow = sample;
          if (WinEmpty || sample > WinHigh) WinHigh = sample;
          WinEmpty = false;
          if (t - WindowStart >= MG_WINDOW_MS) {
            PublishWindow();
            BeginWindow(t);
          }
        } else {
          BeginWindow(t);  // a step this large is no part of the oscillation
        }
      }
    }
    PrevSample = sample;
  }
  TRateWindow& r = Rate[RateIndex];
  if (t - r.Tick >= MG_RATE_STEP_MS) {
    const uint32_t n = Received.load() - r.Count;
    // 100 bytes in 50 ms give 0.5 ms per sample; 8 bytes give 6.25, which is above 5 and becomes
    // 0.
    double period = n ? static_cast<double>(t - r.Tick) / n : 0.0;
    if (period > 5.0) period = 0;
    PeriodMs = period;
    r.Count = Received.load();
    r.Tick = t;
    RateIndex = (RateIndex + 1) % 4;
  }
  if (t - LastByteTick >= MG_SILENCE_MS) PeriodMs = 0;
}

void TMgTest::TakeLinkError(uint32_t errorWord) {
  if (Received.load() > 1) {
    std::lock_guard lock(Lock);
    // TakeErrorWord returns 0 for no error, so an error without a code is kept as 1.
    ErrorWord = errorWord ? errorWord : 1u;
  }
  RestartMeasurement();
}

uint32_t TMgTest::TakeErrorWord() {
  std::lock_guard lock(Lock);
  return ErrorWord.exchange(0);
}

bool TMgTest::IsLoopOver(uint32_t t, uint32_t startTick) const {
  if (StopFlag.load()) return true;
  const uint32_t limit = RunLimitMs.load();
  return limit != MG_NO_TIME_LIMIT && t - startTick >= limit;
}

void TMgTest::SetState(int state) {
  std::lock_guard lock(Lock);
  StateValue = state;
}

void TMgTest::BeginLoop(uint32_t t) { LastByteTick = t; }

bool TMgTest::TakeFinish() {
  std::lock_guard lock(Lock);
  // A run that ended by its time while the controller still streams ends the stream as well:
  // the controller is never left streaming by a run that was not stopped.
  const bool streaming = !StopFlag && Received.load() > MG_STREAM_MIN_BYTES;
  StopFlag = false;
  StateValue = MG_STATE_FINISHING;
  // The exchange stands first so that the request is cleared even when the stream alone calls for
  // the exit byte.
  return SendExit.exchange(false) || streaming;
}

bool TMgTest::Start(uint32_t runMs) {
  if (!WaitWorkThreadEnd(START_WAIT_MS, MCMD_TEST, true)) return false;
  // The last thread has set the state to idle as its last step, so it ends at once.
  if (Thread.joinable()) Thread.join();
  Reset(false);
  {
    std::lock_guard lock(Lock);
    RunLimitMs = runMs;
    PortValue = static_cast<uint32_t>(XOptions.MxPort != 0 ? XOptions.MxPort : XOptions.LastMxPort);
    // The state leaves idle before the thread exists, so IsIdle is already false when the thread
    // begins and its own state changes come later.
    StateValue = MG_STATE_STARTING;
    const int test = XOptions.MgTestOpt.CurMgTest;
    // A sweep's run sends the exit byte at its end even when few or no bytes came, unless
    // Stop(false) withdraws the request.
    if (test == 1 || test == 2) SendExit = true;
  }
  try {
    Thread = std::thread([this] { MgTestThreadProc(*this); });
  } catch (const std::system_error&) {
    std::lock_guard lock(Lock);
    StateValue = MG_STATE_IDLE;
    return false;
  }
  return true;
}

bool TMgTest::Stop(bool sendExit) {
  if (!IsIdle()) {
    {
      std::lock_guard lock(Lock);
      SendExit = sendExit;
      StopFlag = true;
    }
    IClock& clock = Clock();
    const uint32_t start = clock.TickMs();
    clock.SleepMs(STOP_POLL_MS);
    while (!IsIdle() && clock.TickMs() - start < STOP_WAIT_MS) clock.SleepMs(STOP_POLL_MS);
  }
  const bool idle = IsIdle();
  // Joining only an idle engine keeps this from blocking; a thread still busy after the wait is
  // joined by a later Stop, Start or the destructor.
  if (idle && Thread.joinable()) Thread.join();
  return idle;
}
