/*
 * Keeps a job's record current in a binary file of fixed-size records. A start (exit code 0)
 * appends an open record; the end of the same job reads the last record back, fills in the final
 * figures and writes it over itself, or cuts it off when too little was done. Writing and reading
 * both open the file anew, work out the record count from the file's length and hold one shared
 * lock until they return.
 */
#include "link/worklist/work_log_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "link/worklist/work_log_io.h"
#include "common/files/regular_file.h"

namespace {

// Index 0 is the oldest record. Record 2 starts at 8 + 2 * 168 = 344, which is also the length of
// a file of exactly two records.
off_t RecOffset(int64_t index) { return WORK_LOG_HEADER_SIZE + index * WORK_LOG_REC_SIZE; }

// The file emptied down to a fresh header; false when that cannot be written.
bool MakeAnew(int fd) {
  const auto header = WorkLogHeader();
  return ftruncate(fd, 0) == 0 && WlWriteAt(fd, header.data(), header.size(), 0);
}

// Opens the file ready for records: its record count, -1 when it cannot be opened or created.
int64_t OpenForRecords(const std::string& path, int& fd) {
  fd = OpenRegularFile(path, true);
  // Only a missing file leads to creation; after any other failure to open, the existing file is
  // left as it is.
  if (fd < 0 && errno != ENOENT) return -1;
  if (fd < 0) {
    fd = CreateRegularFile(path, true, true);
    if (fd < 0) return -1;
    return MakeAnew(fd) ? 0 : -1;
  }
  uint8_t header[WORK_LOG_HEADER_SIZE];
  const int64_t length = WlFileLength(fd);
  // Counts whole records only: a length of 500 gives (500 - 8) / 168 = 2, and the cut below brings
  // the file back to 344 bytes.
  const int64_t n = length < 0 ? 0 : (length - WORK_LOG_HEADER_SIZE) / WORK_LOG_REC_SIZE;
  if (n < 1 || !WlReadAt(fd, header, sizeof header, 0) || !IsWorkLogHeader(header))
    return MakeAnew(fd) ? 0 : -1;
  if (length != RecOffset(n) && ftruncate(fd, RecOffset(n)) != 0) return -1;
  return n;
}

// Fields not set here, such as the step, the material and the workpiece zero, keep what the start
// record stored.
void CompleteFigures(TWorkLogRec& rec, int exitCode, const TWorkLogMoment& job) {
  const TWorkLogRec& f = job.Facts;
  rec.EndTime = job.Now;
  // The start is moved so that end minus start is the time worked: with Now at 10000 and 90500 ms
  // worked it becomes 10000 - 90 = 9910, even if pauses made the job begin earlier.
  rec.StartTime = job.Now - job.WorkTimeMs / 1000;
  if (rec.Kind == WLK_ENGRAVE) {
    rec.AreaDone = f.AreaDone;
    rec.AreaTotal = f.AreaTotal;
  } else if (rec.Kind == WLK_SURF) {
    // Limited by the point count stored at the start, not by the count in the present facts.
    rec.NScanned = std::min(f.NScanned, rec.NPoints);
    rec.NInterp = f.NInterp;
    rec.NTouches = f.NTouches;
    rec.PointTime = f.PointTime < 0 ? 0 : f.PointTime;
  } else if (rec.Kind == WLK_MILL) {
    rec.NLines = f.NLines;
    rec.Bounds = f.Bounds;
    rec.LenTotal = f.LenTotal;
    rec.LenDone = exitCode == 1 ? f.LenTotal : f.LenDone;
  }
  rec.ExitCode = static_cast<uint16_t>(exitCode & 0xFF);
}

// A record of an unlisted kind counts as no work, since its line count is not read from the bytes
// and stays 0.
bool HasWork(const TWorkLogRec& rec) {
  if (rec.Kind == WLK_ENGRAVE) return rec.AreaDone != 0;
  if (rec.Kind == WLK_SURF) return rec.NScanned != 0;
  return rec.NLines != 0;
}

int WriteStart(int fd, int64_t n, const TWorkLogMoment& job) {
  TWorkLogRec rec = job.Facts;
  // An engraving has engraved nothing yet; its areas come with its end.
  if (rec.Kind == WLK_ENGRAVE) rec.AreaDone = rec.AreaTotal = 0;
  if (rec.Kind == WLK_SURF && rec.PointTime < 0) rec.PointTime = 0;
  rec.StartTime = rec.EndTime = job.Now;
  // Exit code 0 marks the record as open; WriteEnd completes no other.
  rec.ExitCode = 0;
  const TWorkLogBytes bytes = WorkLogRecToBytes(rec);
  return WlWriteAt(fd, bytes.data(), bytes.size(), RecOffset(n)) ? 1 : 0;
}

int WriteEnd(int fd, int64_t n, int exitCode, int64_t minSeconds, const TWorkLogMoment& job) {
  if (n < 1) return 0;
  TWorkLogBytes bytes{};
  if (!WlReadAt(fd, bytes.data(), bytes.size(), RecOffset(n - 1))) return 0;
  TWorkLogRec rec = WorkLogRecFromBytes(bytes);
  // The stored name was cut to 39 bytes when it was written, so the job's name is cut the same way
  // first; a longer name would otherwise never match.
  if (!CheckWorkLogRec(bytes) || rec.ExitCode != 0 ||
      rec.Name != CutUtf8(job.Facts.Name, WORK_LOG_NAME_LEN - 1))
    return 0;
  CompleteFigures(rec, exitCode, job);
  // The difference is the whole seconds worked: 4999 ms count as 4 and fall short of a minimum of
  // 5.
  if (!HasWork(rec) || rec.EndTime - rec.StartTime < minSeconds) {
    // Taken out or, when the cut fails, left open: either way nothing was written.
    [[maybe_unused]] const int cut = ftruncate(fd, RecOffset(n - 1));
    return 0;
  }
  bytes = WorkLogRecToBytes(rec);
  return WlWriteAt(fd, bytes.data(), bytes.size(), RecOffset(n - 1)) ? 1 : 0;
}

}  // namespace

std::string WorkListFilePath() {
  std::string name = "lst.kwv";
  MakeCfgFileName(name);
  return GetDataPath(name);
}

std::string WorkListReportPath() {
  std::string name = "lst.txt";
  MakeCfgFileName(name);
  return GetDataPath(name);
}

std::mutex& WorkLogFileLock() {
  static std::mutex lock;
  return lock;
}

int WriteWorkLogRec(const std::string& path, int exitCode, int64_t minSeconds,
                    const TWorkLogMoment& job) {
  // The lock is not recursive, so the caller must not already hold it.
  std::lock_guard guard(WorkLogFileLock());
  int raw = -1;
  const int64_t n = OpenForRecords(path, raw);
  // Takes the descriptor before the count is looked at, so that it is closed on the failure path
  // too.
  const TWorkLogFd fd(raw);
  if (n < 0) return 0;
  if (exitCode == 0) return WriteStart(fd.Get(), n, job);
  return WriteEnd(fd.Get(), n, exitCode, minSeconds, job);
}

TWorkLogRead ReadWorkLogFile(const std::string& path, std::vector<TWorkLogRec>& records) {
  records.clear();
  std::lock_guard guard(WorkLogFileLock());
  const TWorkLogFd fd(OpenRegularFile(path, false));
  if (fd.Get() < 0) return TWorkLogRead::NoFile;
  uint8_t header[WORK_LOG_HEADER_SIZE];
  if (!WlReadAt(fd.Get(), header, sizeof header, 0)) return TWorkLogRead::Damaged;
  const int64_t length = WlFileLength(fd.Get());
  const int64_t n = (length - WORK_LOG_HEADER_SIZE) / WORK_LOG_REC_SIZE;
  if (n < 1) return TWorkLogRead::Empty;
  if (!IsWorkLogHeader(header)) return TWorkLogRead::Damaged;
  std::vector<uint8_t> data(static_cast<size_t>(n * WORK_LOG_REC_SIZE));
  if (!WlReadAt(fd.Get(), data.data(), data.size(), WORK_LOG_HEADER_SIZE)) return TWorkLogRead::Damaged;
  records.reserve(static_cast<size_t>(n));
  TWorkLogBytes bytes{};
  for (int64_t i = 0; i < n; ++i) {
    std::copy_n(data.begin() + i * WORK_LOG_REC_SIZE, WORK_LOG_REC_SIZE, bytes.begin());
    // One bad record discards those already decoded, so the caller gets the whole list or none of
    // it.
    if (!CheckWorkLogRec(bytes)) {
      records.clear();
      return TWorkLogRead::Damaged;
    }
    records.push_back(WorkLogRecFromBytes(bytes));
  }
  return TWorkLogRead::Ok;
}
