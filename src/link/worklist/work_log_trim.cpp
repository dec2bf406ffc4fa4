/*
 * Shortens the work list by copying its newest records, byte for byte and without looking at their
 * check words, behind a fresh header in a replacement file. The record count comes from the file's
 * length, and the surplus at the old end is skipped by offset. The shared lock is held from the
 * opening to the replacement, so no record can be appended in between and lost.
 */
#include "link/worklist/work_log_trim.h"

#include <fcntl.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "common/files/file_replace.h"
#include "link/worklist/work_log_file.h"
#include "link/worklist/work_log_io.h"
#include "common/files/regular_file.h"

namespace {

// Records moved at a time.
constexpr int64_t kChunkRecs = 8192;

// Copies the header and records first .. first + count - 1 of the source into the new file.
bool CopyKept(int src, int dst, int64_t first, int64_t count) {
  const auto header = WorkLogHeader();
  if (!WlWriteAll(dst, header.data(), header.size())) return false;
  // At most 8192 * 168 = 1376256 bytes; 60000 records go as seven full chunks and one of 2656.
  std::vector<uint8_t> buf(static_cast<size_t>(std::min(count, kChunkRecs) * WORK_LOG_REC_SIZE));
  for (int64_t done = 0; done < count;) {
    const int64_t n = std::min(kChunkRecs, count - done);
    const auto size = static_cast<size_t>(n * WORK_LOG_REC_SIZE);
    // With 60005 records and 60000 to keep, first is 5 and copying begins at 8 + 5 * 168 = 848.
    const off_t at = WORK_LOG_HEADER_SIZE + (first + done) * WORK_LOG_REC_SIZE;
    if (!WlReadAt(src, buf.data(), size, at) || !WlWriteAll(dst, buf.data(), size)) return false;
    done += n;
  }
  return true;
}

}  // namespace

TWorkLogTrim TrimWorkLog(const std::string& path, int64_t keep) {
  std::lock_guard guard(WorkLogFileLock());
  const TWorkLogFd src(OpenRegularFile(path, false));
  if (src.Get() < 0) return TWorkLogTrim::Kept;
  uint8_t header[WORK_LOG_HEADER_SIZE];
  const int64_t length = WlFileLength(src.Get());
  if (length < 0 || !WlReadAt(src.Get(), header, sizeof header, 0) || !IsWorkLogHeader(header))
    return TWorkLogTrim::Kept;
  const int64_t n = (length - WORK_LOG_HEADER_SIZE) / WORK_LOG_REC_SIZE;
  if (n <= keep) return TWorkLogTrim::Kept;
  const bool ok = ReplaceFile(path, [&](int dst) { return CopyKept(src.Get(), dst, n - keep, keep); });
  return ok ? TWorkLogTrim::Trimmed : TWorkLogTrim::Failed;
}
