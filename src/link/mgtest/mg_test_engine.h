#pragma once
// The magnet-test engine gMgTest. The controller drives the impact head's magnet with a chosen
// frequency and amplitude and streams the magnet sensor's signal back, one byte per sample,
// until the PC sends the exit byte 92. The engine reads that stream on a thread of its own over
// the machine link (COM or USB by the port), unwraps the bytes into a 16-bit signal and
// measures it: the time per sample, the lowest and highest value of the oscillation in 250 ms
// windows, its amplitude and the mean amplitude. The probe sequence (mg_probes.h) runs the
// tests as series of such acquisitions.
//
// The acquisition thread never runs together with the work thread: Start waits for the work
// thread, and the modal machine commands of the engraving mode stop the engine first
// (RunMagnetCheck). The lock guards the state, the stop and send-exit flags and the reset; the
// measurement is written by the thread alone and read by the user-interface thread value by
// value, each value an atomic.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "link/wire/mg_test.h"

enum : int {
  MG_STATE_IDLE = 0,
  MG_STATE_STARTING = 1,
  MG_STATE_READING = 2,
  MG_STATE_FINISHING = 3,
};

inline constexpr uint8_t MG_EXIT_BYTE = 92;
inline constexpr int MG_RING_SIZE = 500000;
inline constexpr int16_t MG_RING_EMPTY = -20000;
inline constexpr double MG_LOW_NONE = 1000000.0;
inline constexpr double MG_HIGH_NONE = -1000000.0;
inline constexpr uint32_t MG_NO_TIME_LIMIT = 0xFFFFFFFFu;
inline constexpr uint32_t MG_SETTLE_MS = 500;
inline constexpr uint32_t MG_WINDOW_MS = 250;
inline constexpr uint32_t MG_RATE_STEP_MS = 50;
inline constexpr uint32_t MG_SILENCE_MS = 800;
// A few stray bytes are no stream; more are.
inline constexpr uint32_t MG_STREAM_MIN_BYTES = 3;

// One probe of the probe table; the last four values in sensor units.
struct TMgProbe {
  int32_t fa_cmd = 0;
  int32_t f = 0;
  int32_t a = 0;
  int32_t t_imp = 0;
  int32_t RunMs = -1;  // -1: no limit
  int32_t TextId = 0;
  double Low = 0, High = 0, Amp = 0, MeanAmp = 0;
};

// Where the probe status goes (the test window's status text); the engine changes the text
// only when it differs.
class IMgStatusWindow {
 public:
  virtual ~IMgStatusWindow() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
};

// What a probe runs on the machine; tests script it. RunTestCmd runs MCMD_TEST with the
// engine's FACtl block and returns the command's result (the exit code stays in the worker);
// StartThread starts the acquisition for the probe's run time.
struct TMgProbeRunner {
  std::function<int()> RunTestCmd;
  std::function<bool(uint32_t)> StartThread;
};

class TMgTest {
 public:
  TMgTest();
  ~TMgTest();
  TMgTest(const TMgTest&) = delete;
  TMgTest& operator=(const TMgTest&) = delete;

  // The test parameters of the last probe, which the TEST exchange sends.
  TFACtl FACtl;

  // Clears the state and the measurement and fills a new sample ring; with keepParams the
  // FACtl block also becomes mode 1 with frequency and amplitude 0.
  void Reset(bool keepParams);
  // Drops the sample ring (the test window's end); the no-data flag is set.
  void FreeRing();
  // Starts the acquisition thread for runMs (MG_NO_TIME_LIMIT: until stopped) once the work
  // thread is free; false (with the wait's message shown) when it is not or no thread could
  // be made.
  bool Start(uint32_t runMs);
  // Asks the thread to stop (sending the exit byte when sendExit) and waits up to 1 s for the
  // engine to become idle; true when it is idle.
  bool Stop(bool sendExit);

  int State() const { return StateValue.load(); }
  bool IsIdle() const { return State() == MG_STATE_IDLE; }

  // One turn of the acquisition loop at tick t: a byte when came. The thread calls it after
  // each read; tests feed a scripted stream through it.
  void TakeByte(bool came, uint8_t byte, uint32_t t);
  // A link error during reading: the error word is kept for the window's count when more than
  // one byte had come, and the measurement restarts.
  void TakeLinkError(uint32_t errorWord);
  // Takes the link error word stored since the last call (0 none).
  uint32_t TakeErrorWord();
  // Whether the run is over at tick t: the stop flag, or the run time passed since start.
  bool IsLoopOver(uint32_t t, uint32_t startTick) const;
  // The thread's steps under the lock: the state it reached; the loop's start at tick t; the
  // loop's end (stop flag cleared, finishing), true when the exit byte is to be sent: asked
  // for, or a stream still coming when the run time ended the loop.
  void SetState(int state);
  void BeginLoop(uint32_t t);
  bool TakeFinish();
  void ClearReceived() { Received = 0; }

  // Measurement (raw sample units).
  double Low() const { return LowValue.load(); }
  double High() const { return HighValue.load(); }
  double Amp() const { return AmpValue.load(); }
  double MeanAmp() const { return MeanAmpValue.load(); }
  double TimePerSampleMs() const { return PeriodMs.load(); }
  bool IsSettling() const { return Settling.load(); }
  bool IsNoData() const { return NoData.load(); }
  uint32_t ReceivedCount() const { return Received.load(); }
  // The last sample written to the ring (MG_RING_EMPTY when none) and the ring's index.
  int16_t LastSample() const;
  int RingIndex() const { return RingPos.load(); }
  size_t RingSize() const { return Ring.size(); }
  uint32_t RunTimeMs() const { return RunLimitMs.load(); }
  // The machine port the thread opens, taken from the options at the start.
  uint32_t Port() const { return PortValue.load(); }
  bool IsSendExit() const { return SendExit.load(); }

  // Result flags of the probes.
  std::atomic<bool> IsMagnetWeak{false};
  std::atomic<bool> IsCmdFailed{false};

  // The probe sequence (mg_probes.cpp), by the options' CurMgTest.
  std::vector<TMgProbe> Probes;
  int CurProbe = -1;
  IMgStatusWindow* StatusWindow = nullptr;
  // Empty members run the machine (MCMD_TEST through DoModalMCmd, Start).
  TMgProbeRunner Runner;

  void BuildProbeTable();
  // With signal expected, a Test 1 amplitude of one sensor unit or less is a weak magnet; a
  // time per sample outside 0.001..5 ms (once settled) means no data. True when sound.
  bool CheckProbeResult(bool signal);
  // Shows the text (0: the probe's status, or 225 / 227 by the result flags) in the status
  // window when one is set.
  void ShowProbeStatus(int textId);

 private:
  void RestartMeasurement();
  void PublishWindow();
  void BeginWindow(uint32_t t);

  mutable std::mutex Lock;
  std::thread Thread;
  std::atomic<int> StateValue{MG_STATE_IDLE};
  std::atomic<bool> StopFlag{false};
  std::atomic<bool> SendExit{false};
  std::atomic<uint32_t> RunLimitMs{0};
  std::atomic<uint32_t> PortValue{0};

  std::vector<int16_t> Ring;
  std::atomic<int> RingPos{0};
  std::atomic<uint32_t> Received{0};
  std::atomic<bool> NoData{true};

  std::atomic<double> LowValue{MG_LOW_NONE};
  std::atomic<double> HighValue{MG_HIGH_NONE};
  std::atomic<double> AmpValue{0};
  std::atomic<double> MeanAmpValue{0};
  std::atomic<double> PeriodMs{0};
  std::atomic<bool> Settling{true};
  std::atomic<uint32_t> ErrorWord{0};

  // The acquisition thread's own state.
  double AmpSum = 0;
  int AmpCount = 0;
  bool First = true;
  int PrevByte = 0;
  int Offset = 0;
  int16_t PrevSample = 0;
  uint32_t SettleStart = 0;
  uint32_t WindowStart = 0;
  int32_t WinLow = 0, WinHigh = 0;
  bool WinEmpty = true;
  int DeltaLim = 60;  // the options' VDeltaLim, taken at the reset
  bool Built = false;
  uint32_t LastByteTick = 0;
  bool AnyByteTick = false;
  struct TRateWindow {
    uint32_t Count = 0;
    uint32_t Tick = 0;
  };
  TRateWindow Rate[4];
  int RateIndex = 0;
};

extern TMgTest gMgTest;
