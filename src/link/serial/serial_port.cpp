/*
 * Configures one terminal and moves bytes through it without blocking in read or write: the
 * descriptor is non-blocking, and waiting happens in WaitSlice polls of at most 2 ms between looks
 * at Clock(). Read and Write try the transfer first, wait only when it yields nothing, and finish
 * by asking LineErrorsPending. That compares the driver's counters with Base, which Open fills and
 * TakeLineErrors moves on, so after a line error transfers keep returning false until the caller
 * takes the errors.
 */
#include "link/serial/serial_port.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/frame/clock.h"
#include "link/serial/serial_baud.h"

namespace {

// The longest real-time wait between two looks at the clock.
constexpr int kSliceMs = 2;

bool SetRawLine(int fd) {
  termios t{};
  if (tcgetattr(fd, &t) != 0) return false;
  // With these bits on, the terminal would alter or swallow binary data: ICRNL turns 0x0D into
  // 0x0A, and IXON takes 0x11 and 0x13 as flow control.
  t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY |
                 INPCK);
  t.c_oflag &= ~OPOST;
  t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
  t.c_cflag |= CS8 | CREAD | CLOCAL;
  // With both at 0 an empty read may return 0 instead of EAGAIN, which is why Read does not take a
  // first 0 for a failure.
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  return tcsetattr(fd, TCSANOW, &t) == 0;
}

bool SetLine(int fd) {
  unsigned rate = 0;
  // The rate is read back because a driver may accept the request and still settle on another one;
  // such a port counts as refused.
  if (!SetRawLine(fd) || !SetCustomBaudRate(fd, RS_BAUD_RATE) || !ReadBaudRate(fd, rate) ||
      rate != RS_BAUD_RATE)
    return false;
  // DTR and RTS stay low; a pseudo-terminal has no modem lines and refuses, which is harmless.
  int lines = TIOCM_DTR | TIOCM_RTS;
  ioctl(fd, TIOCMBIC, &lines);
  return true;
}

// Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 gives 32.
// Comparing the two ticks directly would fail there.
uint32_t Since(uint32_t from, uint32_t to) { return to - from; }

}  // namespace

TSerialPort::~TSerialPort() { Close(); }

TSerialPort::TOpenResult TSerialPort::Open(const std::string& path) {
  Close();
  // O_NONBLOCK gives Read and Write the EAGAIN on which they start to wait, and O_NOCTTY keeps the
  // port from becoming the process's controlling terminal.
  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return TOpenResult::NoDevice;
  if (!isatty(fd)) {
    ::close(fd);
    return TOpenResult::NotTerminal;
  }
  // Nobody else opens the port while it is ours (the administrator excepted).
  ioctl(fd, TIOCEXCL);
  if (!SetLine(fd)) {
    // The exclusive mark belongs to the terminal, not to this descriptor, so it is taken off
    // before the close.
    ioctl(fd, TIOCNXCL);
    ::close(fd);
    return TOpenResult::LineRefused;
  }
  Fd = fd;
  // Errors counted before the opening go into Base and are not charged to this session. Without
  // counters HasCounts stays false and no transfer fails for line errors.
  HasCounts = ReadCounts(Base);
  return TOpenResult::Ok;
}

bool TSerialPort::Close() {
  if (Fd < 0) return false;
  ioctl(Fd, TIOCNXCL);
  int rc = ::close(Fd);
  Fd = -1;
  HasCounts = false;
  return rc == 0;
}

void TSerialPort::Purge() {
  if (Fd >= 0) tcflush(Fd, TCIOFLUSH);
}

bool TSerialPort::IsGone() const {
  if (Fd < 0) return true;
  pollfd p{Fd, POLLIN, 0};
  // An interrupted poll says nothing about the device, so it does not count as gone.
  if (::poll(&p, 1, 0) < 0) return errno != EINTR;
  return (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void TSerialPort::Drain(uint32_t quietMs, uint32_t maxMs) {
  if (Fd < 0) return;
  IClock& clock = Clock();
  const uint32_t start = clock.TickMs();
  uint32_t last = start;
  uint8_t scratch[256];
  for (;;) {
    const uint32_t now = clock.TickMs();
    const uint32_t quiet = Since(last, now);
    const uint32_t elapsed = Since(start, now);
    if (quiet >= quietMs || elapsed >= maxMs) return;
    // The wait ends at the nearer limit: with quietMs 20 and maxMs 100, a last byte at 90 and the
    // clock at 95, it is min(15, 5) = 5 ms.
    const int ready = WaitSlice(POLLIN, std::min(quietMs - quiet, maxMs - elapsed));
    if (ready < 0) return;
    if (ready == 0) continue;
    const ssize_t r = ::read(Fd, scratch, sizeof scratch);
    if (r > 0)
      last = clock.TickMs();
    else if (r == 0 || (errno != EAGAIN && errno != EINTR))
      return;
  }
}

bool TSerialPort::ReadCounts(TLineCounts& counts) const {
  serial_icounter_struct ic{};
  if (Fd < 0 || ioctl(Fd, TIOCGICOUNT, &ic) != 0) return false;
  counts.Frame = static_cast<uint32_t>(ic.frame);
  counts.Overrun = static_cast<uint32_t>(ic.overrun);
  counts.Parity = static_cast<uint32_t>(ic.parity);
  counts.Break = static_cast<uint32_t>(ic.brk);
  counts.BufOverrun = static_cast<uint32_t>(ic.buf_overrun);
  return true;
}

bool TSerialPort::LineErrorsPending() const {
  TLineCounts now;
  if (!HasCounts || !ReadCounts(now)) return false;
  return now.Frame != Base.Frame || now.Overrun != Base.Overrun || now.Parity != Base.Parity ||
         now.Break != Base.Break || now.BufOverrun != Base.BufOverrun;
}

bool TSerialPort::TakeLineErrors(TLineCounts& delta) {
  delta = TLineCounts();
  TLineCounts now;
  if (!HasCounts || !ReadCounts(now)) return false;
  // Unsigned differences remain correct when a driver counter wraps.
  delta.Frame = now.Frame - Base.Frame;
  delta.Overrun = now.Overrun - Base.Overrun;
  delta.Parity = now.Parity - Base.Parity;
  delta.Break = now.Break - Base.Break;
  delta.BufOverrun = now.BufOverrun - Base.BufOverrun;
  // Moving Base up to the same snapshot clears the pending state, and an error counted after that
  // snapshot is left for the next call.
  Base = now;
  return true;
}

int TSerialPort::WaitSlice(short events, uint32_t ms) const {
  pollfd p{Fd, events, 0};
  int rc = ::poll(&p, 1, static_cast<int>(std::min<uint32_t>(ms, kSliceMs)));
  // A signal counts as "not yet"; the caller then works out afresh how much time remains.
  if (rc < 0) return errno == EINTR ? 0 : -1;
  if (rc == 0) return 0;
  // The wanted event is tested before any hang-up, so bytes still queued on a closed line can be
  // read first.
  if (p.revents & events) return 1;
  return -1;
}

// Outside poll mode a read of 10 bytes may take 400 + 10 * 1 = 410 ms in all; in poll mode n plays
// no part.
uint32_t TSerialPort::ReadTimeOutMs(int n) const {
  return PollTimeouts ? RS_POLL_FIRST_BYTE_MS
                      : RS_READ_CONSTANT_MS + RS_READ_PER_BYTE_MS * static_cast<uint32_t>(n);
}

bool TSerialPort::Read(uint8_t* buf, int n, int& got) {
  const bool pollMode = PollTimeouts;
  got = 0;
  if (Fd < 0) return false;
  IClock& clock = Clock();
  const uint32_t start = clock.TickMs();
  const uint32_t total = ReadTimeOutMs(n);
  uint32_t last = start;
  // Bytes that have come are read at once: most of an answer is there by the time its first
  // part has been taken, and a look at the port before every read would double the calls of
  // each exchange. The port is waited on only when a read finds nothing; a read that still
  // finds nothing after the port said bytes had come means the line has gone.
  bool announced = false;
  // In poll mode the loop ends after the first read that brings anything, even if fewer than n
  // bytes came.
  while (got < n && !(pollMode && got > 0)) {
    const ssize_t r = ::read(Fd, buf + got, static_cast<size_t>(n - got));
    if (r > 0) {
      got += static_cast<int>(r);
      last = clock.TickMs();
      announced = false;
      continue;
    }
    if (r < 0 && errno != EAGAIN && errno != EINTR) return false;
    if (r == 0 && announced) return false;
    const int ready = WaitForBytes(start, total, got > 0, last);
    if (ready < 0) return false;
    // Running out of time is no failure: the result can be true with got below n, or 0, so callers
    // must check got.
    if (ready == 0) break;
    announced = true;
  }
  return !LineErrorsPending();
}

int TSerialPort::WaitForBytes(uint32_t start, uint32_t total, bool started, uint32_t last) const {
  IClock& clock = Clock();
  for (;;) {
    const uint32_t now = clock.TickMs();
    const uint32_t elapsed = Since(start, now);
    if (elapsed >= total) return 0;
    uint32_t wait = total - elapsed;
    if (started) {
      const uint32_t gap = Since(last, now);
      if (gap >= RS_READ_INTERVAL_MS) return 0;
      // Both limits hold once bytes have come. With a total of 410, 360 ms elapsed and the last
      // byte 10 ms ago, the wait is min(50, 70) = 50 ms.
      wait = std::min(wait, RS_READ_INTERVAL_MS - gap);
    }
    const int ready = WaitSlice(POLLIN, wait);
    if (ready != 0) return ready;
  }
}

bool TSerialPort::Write(const uint8_t* buf, int n, int& sent) {
  sent = 0;
  if (Fd < 0) return false;
  IClock& clock = Clock();
  const uint32_t start = clock.TickMs();
  const uint32_t total = RS_WRITE_CONSTANT_MS + RS_WRITE_PER_BYTE_MS * uint32_t(n);
  // The bytes are offered at once; the port is waited on only while it has no room for them.
  while (sent < n) {
    const ssize_t r = ::write(Fd, buf + sent, static_cast<size_t>(n - sent));
    if (r > 0) {
      sent += static_cast<int>(r);
      continue;
    }
    if (r == 0 || (errno != EAGAIN && errno != EINTR)) return false;
    int ready = 0;
    while (ready == 0) {
      const uint32_t elapsed = Since(start, clock.TickMs());
      // As in Read, a time-out alone still returns true; the caller sees it by sent being less
      // than n.
      if (elapsed >= total) return !LineErrorsPending();
      ready = WaitSlice(POLLOUT, total - elapsed);
    }
    if (ready < 0) return false;
  }
  return !LineErrorsPending();
}
