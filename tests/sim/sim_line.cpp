#include "sim/sim_line.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "common/frame/clock.h"

namespace {

// The longest real-time wait between two looks at the clock and the stop flag.
constexpr int kSliceMs = 2;
// The real time a pause sleeps between two looks at the clock.
constexpr std::chrono::microseconds kPauseSlice{200};
// How long a hang-up waits for what was sent before it to reach the program's side (slices),
// and then for the program to read it (clock ms).
constexpr int kArriveSlices = 25;
constexpr uint32_t kDrainMs = 1000;
// The longest real time one hold lasts: bytes a test leaves unread on purpose must not stop the
// clock for good, while a starved thread is scheduled again well within it.
constexpr std::chrono::seconds kMaxHold{3};
// Looks at the hold further apart than this saw nothing of it in between.
constexpr std::chrono::milliseconds kLookGap{100};

// Whether bytes wait to be read on this side. A poll, unlike FIONREAD, first moves on the bytes
// the pair still carries between its sides, so bytes just written count from the start.
bool HasQueued(int fd) {
  pollfd p{fd, POLLIN, 0};
  return fd >= 0 && ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

}  // namespace

TSimLine::TSimLine(TStart start) : Working(start == TStart::Working) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vorblen-sim-XXXXXX";
  if (!mkdtemp(pattern.data())) return;
  LinkDir = pattern;
  LinkName = LinkDir + "/ttySIM";
  if (OpenPair()) AddTimeHold(this);
}

TSimLine::~TSimLine() {
  RemoveTimeHold(this);
  if (Slave >= 0) close(Slave);
  if (Master >= 0 && !HungUp.load()) close(Master);
  if (!LinkDir.empty()) {
    unlink(LinkName.c_str());
    rmdir(LinkDir.c_str());
  }
}

bool TSimLine::OpenPair() {
  char name[256] = {};
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, name, nullptr, nullptr) != 0) return false;
  termios t{};
  if (tcgetattr(slave, &t) == 0) {
    cfmakeraw(&t);
    tcsetattr(slave, TCSANOW, &t);
  }
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  fcntl(master, F_SETFD, FD_CLOEXEC);
  fcntl(slave, F_SETFD, FD_CLOEXEC);
  // The link is replaced in one step, so the path never leads nowhere while it changes.
  const std::string fresh = LinkName + ".new";
  unlink(fresh.c_str());
  if (symlink(name, fresh.c_str()) != 0 || rename(fresh.c_str(), LinkName.c_str()) != 0) {
    close(slave);
    close(master);
    return false;
  }
  if (Slave >= 0) close(Slave);
  Master = master;
  Slave = slave;
  return true;
}

void TSimLine::Hangup() {
  if (Master < 0 || HungUp.load()) return;
  // Closing the master drops what the program has not read yet; a cable pulled after a reply
  // went out leaves that reply delivered, so wait until the program has taken it.
  // The bytes reach the program's side of the pair a moment after they were written: wait
  // until they show there (unless the program was quicker), then until they are gone.
  int queued = 0;
  for (int i = 0; i < kArriveSlices; ++i) {
    if (ioctl(Slave, FIONREAD, &queued) != 0 || queued > 0) break;
    usleep(kSliceMs * 1000);
  }
  IClock& clock = Clock();
  const uint32_t start = clock.TickMs();
  while (ioctl(Slave, FIONREAD, &queued) == 0 && queued > 0 && clock.TickMs() - start < kDrainMs)
    usleep(kSliceMs * 1000);
  usleep(kSliceMs * 1000);
  HungUp.store(true);
  unlink(LinkName.c_str());
  close(Master);
}

bool TSimLine::Plug() {
  if (!HungUp.load()) return true;
  if (!OpenPair()) return false;
  HungUp.store(false);
  return true;
}

void TSimLine::Stop() {
  Stopped.store(true);
  std::lock_guard lock(Lock);
  Released.notify_all();
}

void TSimLine::Stall(bool on) {
  std::lock_guard lock(Lock);
  Stalled = on;
  if (on) Listening.store(false);
  Released.notify_all();
}

void TSimLine::DropNext(int count) {
  std::lock_guard lock(Lock);
  DropCount = count;
}

void TSimLine::CorruptNext(int count) {
  std::lock_guard lock(Lock);
  CorruptCount = count;
}

void TSimLine::DelayNext(uint32_t ms) {
  std::lock_guard lock(Lock);
  DelayOnceMs = ms;
}

void TSimLine::DropEvery(int n) {
  std::lock_guard lock(Lock);
  DropPeriod = n;
}

void TSimLine::CorruptEvery(int n) {
  std::lock_guard lock(Lock);
  CorruptPeriod = n;
}

void TSimLine::DelayEvery(int n, uint32_t ms) {
  std::lock_guard lock(Lock);
  DelayPeriod = n;
  DelayPeriodMs = ms;
}

bool TSimLine::IsStalled() {
  std::lock_guard lock(Lock);
  return Stalled;
}

bool TSimLine::WaitWhileStalled() {
  std::unique_lock lock(Lock);
  Released.wait(lock, [this] { return !Stalled || Stopped.load(); });
  return !Stopped.load();
}

TSimLine::TFate TSimLine::NextFate(uint32_t& delayMs) {
  std::lock_guard lock(Lock);
  const uint64_t k = Sent.load() + 1;
  auto hits = [k](int period) { return period > 0 && k % static_cast<uint64_t>(period) == 0; };
  delayMs = 0;
  if (DelayOnceMs) {
    delayMs = DelayOnceMs;
    DelayOnceMs = 0;
  }
  if (hits(DelayPeriod)) delayMs += DelayPeriodMs;
  if (DropCount > 0) {
    --DropCount;
    return TFate::Drop;
  }
  if (hits(DropPeriod)) return TFate::Drop;
  if (CorruptCount > 0) {
    --CorruptCount;
    return TFate::Corrupt;
  }
  if (hits(CorruptPeriod)) return TFate::Corrupt;
  return TFate::Send;
}

bool TSimLine::WriteRaw(const uint8_t* buf, size_t n) {
  size_t done = 0;
  while (done < n) {
    if (Stopped.load() || HungUp.load()) return false;
    const ssize_t r = ::write(Master, buf + done, n - done);
    if (r > 0) {
      done += static_cast<size_t>(r);
      continue;
    }
    if (r < 0 && errno != EAGAIN && errno != EINTR) return false;
    pollfd p{Master, POLLOUT, 0};
    ::poll(&p, 1, kSliceMs);
  }
  return true;
}

bool TSimLine::Write(const uint8_t* buf, size_t n) {
  // Bytes go out together until one must wait: a stall or a delay sends what came before it.
  std::vector<uint8_t> out;
  auto flush = [&] {
    const bool ok = WriteRaw(out.data(), out.size());
    out.clear();
    return ok;
  };
  for (size_t i = 0; i < n; ++i) {
    if (IsStalled()) {
      Working.store(false);
      if (!flush() || !WaitWhileStalled()) return false;
    }
    uint32_t delayMs = 0;
    const TFate fate = NextFate(delayMs);
    if (delayMs) {
      if (!flush()) return false;
      Pause(delayMs);
    }
    Sent.fetch_add(1);
    if (fate == TFate::Drop) continue;
    uint8_t byte = buf[i];
    if (fate == TFate::Corrupt) {
      byte = static_cast<uint8_t>(byte ^ 0xFF);
      Corrupted.fetch_add(1);
    }
    out.push_back(byte);
  }
  return flush();
}

void TSimLine::Pause(uint32_t ms) {
  Working.store(false);
  IClock& clock = Clock();
  const uint32_t wake = clock.TickMs() + ms;
  WakeMs.store(wake);
  Pausing.store(true);
  // The clock stops at the wake time (see WakesAtMs), so it is reached exactly, never passed.
  while (static_cast<int32_t>(clock.TickMs() - wake) < 0)
    std::this_thread::sleep_for(kPauseSlice);
  Pausing.store(false);
  Working.store(true);
}

std::optional<uint32_t> TSimLine::WakesAtMs() {
  if (!Pausing.load()) return std::nullopt;
  return WakeMs.load();
}

bool TSimLine::HasUnread() const { return HasQueued(Slave); }

void TSimLine::DropUnread() { tcflush(Slave, TCIFLUSH); }

bool TSimLine::HoldsTime() {
  const bool owed = !Stopped.load() && !HungUp.load() &&
                    (Working.load() || (Unasked.load() != HasQueued(Slave)) ||
                     (Listening.load() && HasQueued(Master)));
  const int64_t now = std::chrono::steady_clock::now().time_since_epoch().count();
  const int64_t lastLook = LastLookNs.exchange(now);
  if (!owed) {
    HeldSinceNs.store(0);
    return false;
  }
  // Unlooked-at time tells nothing of the hold; it starts afresh.
  int64_t since = HeldSinceNs.load();
  if (since == 0 || std::chrono::steady_clock::duration(now - lastLook) > kLookGap) {
    HeldSinceNs.store(now);
    return true;
  }
  return std::chrono::steady_clock::duration(now - since) < kMaxHold;
}

bool TSimLine::Read(uint8_t* buf, size_t n, uint32_t timeoutMs, size_t& got) {
  return ReadFor(buf, n, timeoutMs, got, false);
}

bool TSimLine::Poll(uint8_t& byte, uint32_t timeoutMs) {
  size_t got = 0;
  return ReadFor(&byte, 1, timeoutMs, got, true);
}

bool TSimLine::ReadFor(uint8_t* buf, size_t n, uint32_t timeoutMs, size_t& got,
                       bool keepListening) {
  got = 0;
  IClock& clock = Clock();
  uint32_t start = clock.TickMs();
  Listening.store(true);
  bool ok = true;
  while (ok && got < n) {
    if (Stopped.load() || HungUp.load()) {
      ok = false;
      break;
    }
    if (IsStalled()) {
      Listening.store(false);
      Working.store(false);
      if (!WaitWhileStalled()) {
        ok = false;
        break;
      }
      Listening.store(true);
      start = clock.TickMs();
    }
    // Working from before the read: once it has taken the bytes off the line, nothing else
    // shows they are owed an answer, and a thread that stops for a processor in between would
    // let the program's time-out run.
    Working.store(true);
    const ssize_t r = ::read(Master, buf + got, n - got);
    if (r > 0) {
      got += static_cast<size_t>(r);
      continue;
    }
    Working.store(false);
    ok = (r == 0 || errno == EAGAIN || errno == EINTR || errno == EIO) &&
         clock.TickMs() - start < timeoutMs;
    if (!ok) break;
    pollfd p{Master, POLLIN, 0};
    // A hung-up slave (the program closed its port) reports at once; sleep instead of spinning.
    if (::poll(&p, 1, kSliceMs) > 0 && !(p.revents & POLLIN)) usleep(kSliceMs * 1000);
  }
  if (!ok) Working.store(false);
  // A poll that ran out leaves the line listening; a stop, a hang-up or a stall hold nothing
  // whatever this says.
  if (ok || !keepListening || IsStalled()) Listening.store(false);
  return ok;
}
