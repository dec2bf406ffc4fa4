/*
 * Collects log lines in memory and writes them to the file at each FlushLog. Log fills one of two
 * buffers under LogLock, and a flush swaps them so that the disk write happens outside the lock;
 * LogUi has a third buffer without a lock. OpenLogFile must succeed before lines are taken, and a
 * failed write or a nearly full disk closes the log.
 */
#include "common/log/log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/files/disk_space.h"
#include "common/files/regular_file.h"
#include "common/frame/clock.h"
#include "common/frame/main_frame.h"
#include "common/options/options_record.h"

namespace {

constexpr const char* kDiskFullText = " ...Disk full, close log file.";

// The options of the machine command whose thread this is; null on every other thread.
thread_local const TOptions* tThreadOptions = nullptr;

}  // namespace

// Cuts the text to the room left and returns the new end, at most LOG_BUF_FULL. The terminator may
// land at that index, so buf needs one byte more.
int LogAppend(char* buf, int pos, const char* text) {
  if (!buf) return pos;
  if (pos >= LOG_BUF_FULL) return LOG_BUF_FULL;
  std::size_t room = static_cast<std::size_t>(LOG_BUF_FULL - pos);
  std::size_t n = text ? strnlen(text, room) : 0;
  if (n > 0) std::memcpy(buf + pos, text, n);
  pos += static_cast<int>(n);
  buf[pos] = '\0';
  return pos;
}

bool IsLogOn() {
  return gMainFrame && (tThreadOptions ? tThreadOptions->IsLogFile : XOptions.IsLogFile);
}

// Keeps a pointer, not a copy: o must outlive this object. Saving the previous pointer lets such
// objects nest.
TThreadLogOptions::TThreadLogOptions(const TOptions& o) : Previous(tThreadOptions) {
  tThreadOptions = &o;
}

TThreadLogOptions::~TThreadLogOptions() { tThreadOptions = Previous; }

std::string WorkLogPath() {
  std::string path = GetDataPath("wlog.kwv");
  MakeCfgFileName(path, -1);
  return path;
}

bool WorkLogExists() {
  struct stat st {};
  return stat(WorkLogPath().c_str(), &st) == 0;
}

TWorkLog::TWorkLog() : DiskFreeMb(GetDiskFreeMb) {}

TWorkLog::~TWorkLog() {
  if (LogFile >= 0) ::close(LogFile);
}

void TWorkLog::LogToBuf(const char* text, TLogBuf* buf, bool timeStamp) {
  // Also covers a closed log, where CurLog is null.
  if (!buf || !buf->Text) return;
  if (timeStamp) {
    // Unsigned subtraction stays right when the tick counter wraps. An elapsed 3723004 ms prints
    // as 01:02:03.004.
    uint32_t t = Clock().TickMs() - ThreadStartMs.load();
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "%02u:%02u:%02u.%03u ", t / 3600000u, t / 60000u % 60u,
                  t / 1000u % 60u, t % 1000u);
    buf->Pos = LogAppend(buf->Text.get(), buf->Pos, prefix);
  }
  buf->Pos = LogAppend(buf->Text.get(), buf->Pos, text);
}

// Takes no lock, and FlushLog reads the same buffer without one, so both belong on one thread.
void TWorkLog::LogUi(const char* text) {
  if (IsLogOn()) LogToBuf(text, &UiLog, false);
}

void TWorkLog::Log(const char* text, bool timeStamp) {
  if (!IsLogOn()) return;
  std::lock_guard lock(LogLock);
  LogToBuf(text, CurLog, timeStamp);
}

bool TWorkLog::OpenLogFile(const std::string& path, bool append) {
  {
    std::lock_guard lock(LogLock);
    // Stops Log from filling buffers before the old file is closed.
    CurLog = nullptr;
  }
  CloseLog();
  // A pipe or a link in the log's place is refused at once: the open never waits for a reader.
  const int fd = CreateRegularFile(path, false, append);
  if (fd < 0) return false;
  LogFile = fd;
  LogPath = path;
  std::lock_guard lock(LogLock);
  for (TLogBuf* buf : {&UiLog, &LogA, &LogB}) {
    // Allocated at the first opening and reused by later ones.
    if (!buf->Text) buf->Text = std::make_unique<char[]>(LOG_BUF_SIZE + 1);
    std::memset(buf->Text.get(), 0, LOG_BUF_SIZE);
    buf->Text[LOG_BUF_SIZE] = '\n';
    buf->Pos = 0;
  }
  CurLog = &LogA;
  return true;
}

void TWorkLog::CloseLog() {
  if (LogFile >= 0) {
    ::close(LogFile);
    // Keeps the destructor and a second CloseLog from closing the descriptor again.
    LogFile = -1;
  }
  std::lock_guard lock(LogLock);
  CurLog = nullptr;
}

int TWorkLog::FlushLog() {
  if (LogFile < 0) return 0;
  TLogBuf* taken = nullptr;
  {
    std::lock_guard lock(LogLock);
    if (CurLog && CurLog->Pos > 0) {
      // The other buffer is empty by now, as the flush that took it reset its position.
      taken = CurLog;
      CurLog = taken == &LogA ? &LogB : &LogA;
    }
  }
  // A write that fails (disk full, removed medium) ends the log rather than losing lines
  // silently at every later flush.
  if (taken && !WriteBuf(*taken)) {
    CloseLog();
    return 0;
  }
  if (UiLog.Text && UiLog.Pos > 0 && !WriteBuf(UiLog)) {
    CloseLog();
    return 0;
  }
  uint32_t now = Clock().TickMs();
  // The time is stored before the query, so the disk is asked at most once per interval.
  if (now - LastDiskCheckMs.load() > LOG_DISK_CHECK_MS) {
    LastDiskCheckMs.store(now);
    if (DiskFreeMb(LogPath) < LOG_MIN_FREE_MB) {
      // Goes straight to the file, since CloseLog does not flush the buffers.
      WriteText(kDiskFullText, std::strlen(kDiskFullText));
      CloseLog();
    }
  }
  // Tells only whether a Log buffer was written; user-interface lines alone give 0.
  return taken ? 1 : 0;
}

void TWorkLog::SetThreadStartMs(uint32_t tickMs) {
  ThreadStartMs.store(tickMs);
  // Starts the disk-check interval afresh from the same tick.
  LastDiskCheckMs.store(tickMs);
}

void TWorkLog::SetDiskFreeQuery(TDiskFreeQuery query) {
  DiskFreeMb = query ? std::move(query) : TDiskFreeQuery(GetDiskFreeMb);
}

bool TWorkLog::WriteText(const char* text, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(LogFile, text, size);
    // A signal may interrupt the write before any byte is out; a short write just continues with
    // the rest.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool TWorkLog::WriteBuf(TLogBuf& buf) {
  // A full buffer may end in mid-line; its last character gives way to a line end so that the next
  // text starts on a new line.
  if (buf.Pos == LOG_BUF_FULL) buf.Text[LOG_BUF_FULL - 1] = '\n';
  bool ok = WriteText(buf.Text.get(), static_cast<std::size_t>(buf.Pos));
  // Reset even after a failure: the text is dropped, not written again.
  buf.Pos = 0;
  return ok;
}
