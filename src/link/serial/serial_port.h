#pragma once
// One open serial port as the serial link uses it: raw 8N1 at 125000 baud with no flow
// control, and reads and writes bounded by the link's time-outs, measured on the program's
// clock so that tests can scale them.

#include <cstdint>
#include <string>

// Line errors the driver counts (not every driver does).
struct TLineCounts {
  uint32_t Frame = 0;
  uint32_t Overrun = 0;     // the chip's receive register was overwritten
  uint32_t Parity = 0;
  uint32_t Break = 0;
  uint32_t BufOverrun = 0;  // the driver's receive queue overflowed
};

// Time-outs in milliseconds.
inline constexpr uint32_t RS_READ_INTERVAL_MS = 80;
inline constexpr uint32_t RS_READ_CONSTANT_MS = 400;
inline constexpr uint32_t RS_READ_PER_BYTE_MS = 1;
inline constexpr uint32_t RS_POLL_FIRST_BYTE_MS = 40;
inline constexpr uint32_t RS_WRITE_CONSTANT_MS = 1500;
inline constexpr uint32_t RS_WRITE_PER_BYTE_MS = 1;
inline constexpr unsigned RS_BAUD_RATE = 125000;

class TSerialPort {
 public:
  enum class TOpenResult { Ok, NoDevice, NotTerminal, LineRefused };

  TSerialPort() = default;
  ~TSerialPort();
  TSerialPort(const TSerialPort&) = delete;
  TSerialPort& operator=(const TSerialPort&) = delete;

  // Opens the device for reading and writing, for this process alone, and sets the line.
  // Nothing stays open on failure.
  TOpenResult Open(const std::string& path);
  bool IsOpen() const { return Fd >= 0; }
  // Closes the port; true when the close succeeded. False when none was open.
  bool Close();
  // Discards everything queued in both directions.
  void Purge();
  // True when no port is open, or its device has gone: the line hung up (a USB adapter pulled,
  // the far side of a pseudo-terminal closed) or reports an error. Such a port never works
  // again; only a new opening of the path finds the device when it comes back.
  bool IsGone() const;
  // Reads and drops what comes until nothing has come for quietMs, or maxMs have passed in all;
  // stops at once when the port fails. Both on the program's clock.
  void Drain(uint32_t quietMs, uint32_t maxMs);

  // Chooses the read time-outs: in poll mode a read returns what is there, waiting
  // RS_POLL_FIRST_BYTE_MS for a first byte. Kept until changed, across openings.
  void SetPollTimeouts(bool poll) { PollTimeouts = poll; }
  // The longest a read of n bytes waits in all, on the program's clock, under the time-outs
  // chosen.
  uint32_t ReadTimeOutMs(int n) const;

  // Reads up to n bytes; got tells how many came. False when the call failed: the port is
  // closed or gone, or the driver counted a line error meanwhile (a failed transfer stops
  // there, as the line is set to abort on errors).
  bool Read(uint8_t* buf, int n, int& got);
  // Writes n bytes; sent tells how many went. False when the call failed, as for Read.
  bool Write(const uint8_t* buf, int n, int& sent);

  // The line errors counted since the last call (or the opening) into delta; false when the
  // driver keeps no counts.
  bool TakeLineErrors(TLineCounts& delta);

 private:
  bool ReadCounts(TLineCounts& counts) const;
  bool LineErrorsPending() const;
  // Waits a short slice, at most ms, for the poll events: 1 ready, 0 not yet, -1 the port
  // failed. Callers loop on the program's clock, which may run faster than real time.
  int WaitSlice(short events, uint32_t ms) const;
  // Waits for bytes to read within the read's time-outs: total ms from start, and, once bytes
  // have started to come, the read interval from the last of them. 1 ready, 0 the time is up,
  // -1 the port failed.
  int WaitForBytes(uint32_t start, uint32_t total, bool started, uint32_t last) const;

  int Fd = -1;
  bool PollTimeouts = false;
  bool HasCounts = false;
  TLineCounts Base;
};
