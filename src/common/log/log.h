#pragma once
// The program's text log. Threads never write the file: they append lines to memory buffers,
// and the user-interface thread writes the buffers out when it is idle (FlushLog). The
// user-interface thread has a buffer of its own that it fills without a lock; every other
// writer goes through Log, which fills one of a pair of shared buffers under the log lock
// while the flush writes the other. The log closes itself when the disk runs short of space.
//
// The buffers and the log lock belong to the worker object (TWorkThread derives from
// TWorkLog); the worker adds the check that no machine command is running before it reopens
// the log.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

// Text bytes of a log buffer; one byte more follows them and always holds a newline.
inline constexpr int LOG_BUF_SIZE = 32768;
// The position of a full buffer: everything appended from then on is dropped until a flush.
inline constexpr int LOG_BUF_FULL = 0x7FFF;
// Spacing of the free-space checks, and the least free space that keeps the log open.
inline constexpr uint32_t LOG_DISK_CHECK_MS = 120000;
inline constexpr uint64_t LOG_MIN_FREE_MB = 32;

// Copies text into buf at pos and returns the position reached, LOG_BUF_FULL when the text
// did not fit (its rest is dropped). A zero byte follows the copied text. Nothing happens when
// pos is already LOG_BUF_FULL or buf is null.
int LogAppend(char* buf, int pos, const char* text);

// Logging is on: the option IsLogFile, but only while a main frame exists. A machine command's
// thread reads the option from the options its command works from (TThreadLogOptions), so that
// the options in force may be assigned while it runs.
bool IsLogOn();

class TOptions;

// While it lives, IsLogOn on the thread that made it reads IsLogFile of o, which must outlive it.
class TThreadLogOptions {
 public:
  explicit TThreadLogOptions(const TOptions& o);
  ~TThreadLogOptions();
  TThreadLogOptions(const TThreadLogOptions&) = delete;
  TThreadLogOptions& operator=(const TThreadLogOptions&) = delete;

 private:
  const TOptions* Previous;
};

// The log file of the running configuration, in the data folder.
std::string WorkLogPath();
bool WorkLogExists();

struct TLogBuf {
  std::unique_ptr<char[]> Text;  // LOG_BUF_SIZE + 1 bytes from the first opening of the log on
  int Pos = 0;
};

class TWorkLog {
 public:
  using TDiskFreeQuery = std::function<uint64_t(const std::string& path)>;

  TWorkLog();
  ~TWorkLog();
  TWorkLog(const TWorkLog&) = delete;
  TWorkLog& operator=(const TWorkLog&) = delete;

  // Appends the optional time prefix "hh:mm:ss.mmm " (time since the latest thread start)
  // and the text to buf; nothing when the buffer does not exist. The caller holds whatever
  // lock guards buf.
  void LogToBuf(const char* text, TLogBuf* buf, bool timeStamp);
  // User-interface thread only: appends to its own buffer when logging is on.
  void LogUi(const char* text);
  // Any thread: appends to the current shared buffer when logging is on. The prefix and the
  // text go in under one hold of the log lock, so lines never mix.
  void Log(const char* text, bool timeStamp);

  // Opens path as the log, truncated or appended to; the buffers are cleared (text not yet
  // written is lost). False when the file cannot be opened; the log is then closed.
  bool OpenLogFile(const std::string& path, bool append);
  // Closes the log file; the shared buffers take no more lines.
  void CloseLog();
  // User-interface thread only: writes the filled buffers to the file and checks the free
  // space every LOG_DISK_CHECK_MS. 1 when a shared buffer was written, else 0. A failed
  // write closes the log.
  int FlushLog();
  bool IsLogFileOpen() const { return LogFile >= 0; }

  // A work or remote-keyboard thread started at tickMs: time stamps count from here, and
  // the next free-space check is due LOG_DISK_CHECK_MS later.
  void SetThreadStartMs(uint32_t tickMs);
  // Replaces the free-space query (MB free on the file system of the given path); null
  // restores GetDiskFreeMb.
  void SetDiskFreeQuery(TDiskFreeQuery query);

  // Guards LogA, LogB and CurLog. Never held while the work lock is taken.
  std::recursive_mutex LogLock;
  TLogBuf UiLog;
  TLogBuf LogA;
  TLogBuf LogB;
  // The shared buffer that takes lines: LogA, LogB, or null while the log is closed.
  TLogBuf* CurLog = nullptr;

 private:
  bool WriteText(const char* text, std::size_t size);
  bool WriteBuf(TLogBuf& buf);

  int LogFile = -1;
  std::string LogPath;
  std::atomic<uint32_t> ThreadStartMs{0};
  std::atomic<uint32_t> LastDiskCheckMs{0};
  TDiskFreeQuery DiskFreeMb;
};
